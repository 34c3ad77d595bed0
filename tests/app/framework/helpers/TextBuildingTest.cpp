/*
 * Pins down the exact text produced by the string-building helpers for format strings, integers
 * and floats, mostly through tables of input and expected output. The helpers append to a string
 * owned by the caller, while StrExt::Format returns its text and limits its length. The rows
 * concentrate on padding, rounding, signs and malformed placeholders.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "app/framework/helpers/StrExt.h"
#include "app/framework/helpers/StringBuilderExtensions.h"

using SB = StringBuilderExtensions;

namespace {

struct FormatCase {
    const char* format;
    // An argument left as {} holds no value and appends nothing, so a row can leave unused places
    // blank.
    SB::FormatArg a0, a1, a2;
    const char* expected;
};

class ConcatFormatTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ConcatFormatTable, Appends) {
    const FormatCase& c = GetParam();
    // The text starts non-empty to prove that formatting appends and does not overwrite.
    std::string builder = ">";
    SB::ConcatFormat(builder, c.format, c.a0, c.a1, c.a2);
    EXPECT_EQ(builder, std::string(">") + c.expected) << c.format;
}

// Padding counts digits and not the sign, so -5 with two zeros becomes "-05". A doubled opening
// brace gives one brace, a lone closing brace is kept, an index without an argument is dropped,
// and an unclosed placeholder ends the output.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConcatFormatTable,
    ::testing::Values(FormatCase{"{0:00}:{1:00}:{2:00}", 1, 5, 30, "01:05:30"},
                      FormatCase{"{0:00}:{1:00}:{2:00}", 0, 0, 0, "00:00:00"},
                      FormatCase{"{0:00}:{1:00}:{2:00}", 100, 0, 0, "100:00:00"},
                      FormatCase{"{{x}", {}, {}, {}, "{x}"}, FormatCase{"a{4}b", 1, {}, {}, "ab"},
                      FormatCase{"{0:X4}", 255u, {}, {}, "00FF"}, FormatCase{"{0:X}", 255, {}, {}, "FF"},
                      FormatCase{"{0:0.00}", 1.05f, {}, {}, "1.05"},
                      FormatCase{"{0}", 1.5f, {}, {}, "1.50000"},
                      FormatCase{"{0} coins", std::string_view("12"), {}, {}, "12 coins"},
                      FormatCase{"{0}", {}, {}, {}, ""}, FormatCase{"{0:00}", -5, {}, {}, "-05"},
                      FormatCase{"{0}", INT_MIN, {}, {}, "-2147483648"},
                      FormatCase{"left {0", 7, {}, {}, "left "}, FormatCase{"{", 7, {}, {}, ""},
                      FormatCase{"x}y", {}, {}, {}, "x}y"}));

struct FloatCase {
    float value;
    uint32_t places;
    // Minimum number of digits before the decimal point: 3.25 at one place with a pad of 3 gives
    // "003.3".
    uint32_t pad;
    const char* expected;
};

class FloatConcatTable : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatConcatTable, Appends) {
    const FloatCase& c = GetParam();
    std::string builder;
    SB::Concat(builder, c.value, c.places, c.pad, '0');
    EXPECT_EQ(builder, c.expected) << c.value << " at " << c.places;
}

// Halves round away from zero, and a carry reaches the whole part: 0.999 at two places gives
// "1.00". A negative value that rounds to zero loses its sign, NaN is written as zero, and
// infinity stops at the largest unsigned 64-bit number.
INSTANTIATE_TEST_SUITE_P(Cases, FloatConcatTable,
                         ::testing::Values(FloatCase{2.5f, 0, 0, "3"}, FloatCase{-2.5f, 0, 0, "-3"},
                                           FloatCase{-0.5f, 1, 0, "-0.5"}, FloatCase{1.05f, 2, 0, "1.05"},
                                           FloatCase{0.999f, 2, 0, "1.00"},
                                           FloatCase{9.9999f, 3, 2, "10.000"},
                                           FloatCase{-1.996f, 2, 0, "-2.00"}, FloatCase{3.25f, 1, 3, "003.3"},
                                           FloatCase{0.0f, 2, 0, "0.00"}, FloatCase{-0.2f, 0, 0, "0"},
                                           FloatCase{NAN, 2, 0, "0.00"},
                                           FloatCase{INFINITY, 1, 0, "18446744073709551615.0"}));

TEST(TextBuilding, IntegerAppends) {
    std::string b;
    SB::Concat(b, 255u, 4u, '0', 16u);
    EXPECT_EQ(b, "00FF");
    b.clear();
    SB::Concat(b, -5, 2u);
    EXPECT_EQ(b, "-05");
    b.clear();
    SB::Concat(b, 7);
    EXPECT_EQ(b, "7");
    b.clear();
    // The magnitude 2147483648 does not fit in an int, so simply negating the value would
    // overflow.
    SB::Concat(b, INT_MIN);
    EXPECT_EQ(b, "-2147483648");
    b.clear();
    SB::Concat(b, 42u, 5u, ' ');
    EXPECT_EQ(b, "   42");
}

TEST(TextBuilding, GarbageFreeClearKeepsBuffer) {
    std::string b;
    // Reserves far more than the five characters need, so a clear that gave up the buffer would
    // change the capacity.
    b.reserve(64);
    b = "12:00";
    const size_t capacity = b.capacity();
    SB::GarbageFreeClear(b);
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(b.capacity(), capacity);
}

TEST(TextBuilding, SharedFormatRefusesTextsBeyondFiftyCharacters) {
    EXPECT_EQ(StrExt::Format("{0:00}:{1:00}", 3, 7), "03:07");
    // This format string is 54 characters long but yields 50, so the limit applies to the result
    // and not to the format.
    const std::string fifty = "{0:" + std::string(50, '0') + "}";
    const std::string fifty_one = "{0:" + std::string(51, '0') + "}";
    EXPECT_EQ(StrExt::Format(fifty, 1).size(), 50u);
    EXPECT_THROW(StrExt::Format(fifty_one, 1), std::length_error);
    // After the refused text, the next call must work normally and carry no leftovers.
    EXPECT_EQ(StrExt::Format("{0}", 9), "9");
}

}  // namespace
