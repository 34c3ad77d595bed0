/*
 * Checks conversion between numbers and text against tables of exact results. The tables sit in
 * two helpers that run once under the locale the process already has and once under a German one,
 * so the same expectations show that the locale has no influence. Rounding to whole floats has its
 * own test, because its rule for halves differs from that of fixed-decimal formatting.
 */
#include "engine/platform/NumberFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>

namespace engine {
namespace {

void ExpectFormatsTable() {
    struct N0Case {
        long long value;
        const char* text;
    };
    // 999 and 1000 lie on either side of the first separator, and 100000 would show a stray
    // leading comma if full groups were handled wrongly. The minimum has no positive counterpart
    // in long long, so simply negating it before grouping would overflow.
    const N0Case n0[] = {{0, "0"},
                         {999, "999"},
                         {1000, "1,000"},
                         {-1234567, "-1,234,567"},
                         {100000, "100,000"},
                         {std::numeric_limits<long long>::min(), "-9,223,372,036,854,775,808"}};
    for (const N0Case& c : n0)
        EXPECT_EQ(NumberFormat::FormatN0(c.value), c.text);

    // The width counts digits and not the sign, so -5 at width 2 becomes "-05". Longer numbers are
    // not cut, and zero still prints one digit at width 0.
    EXPECT_EQ(NumberFormat::FormatPadded(5, 2), "05");
    EXPECT_EQ(NumberFormat::FormatPadded(123, 2), "123");
    EXPECT_EQ(NumberFormat::FormatPadded(7, 3), "007");
    EXPECT_EQ(NumberFormat::FormatPadded(-5, 2), "-05");
    EXPECT_EQ(NumberFormat::FormatPadded(0, 0), "0");

    struct FixedCase {
        double value;
        int decimals;
        const char* text;
    };
    // Halves move away from zero here: 2.5 gives 3, -2.5 gives -3 and 0.125 gives 0.13. A carry
    // may lengthen the number, as 9.995 becomes 10.00, and a negative value that rounds to zero
    // loses its sign.
    const FixedCase fixed[] = {
        {3.14159, 2, "3.14"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.125, 2, "0.13"},
        {1234567.891, 1, "1234567.9"},
        {9.995, 2, "10.00"},
        {-0.001, 2, "0.00"},
        {0, 3, "0.000"},
        {1e-7, 2, "0.00"},
        {1e20, 1, "100000000000000000000.0"},
        {std::numeric_limits<double>::infinity(), 2, "Infinity"},
    };
    for (const FixedCase& c : fixed)
        EXPECT_EQ(NumberFormat::FormatFixed(c.value, c.decimals), c.text) << c.value;
    // The value is reduced to 15 significant digits (7 for a float) before rounding: 1.005f is
    // 1.00499999523 and 1.005 is 1.00499999999999989 in binary, yet both read as 1.005.
    EXPECT_EQ(NumberFormat::FormatFixed(1.005f, 2), "1.01");
    EXPECT_EQ(NumberFormat::FormatFixed(1.005, 2), "1.01");
    // Values just under the half must stay down. 1.0049999 has eight significant digits and
    // 1.00499f six, so the reduction to 15 or 7 digits keeps them below 1.005.
    EXPECT_EQ(NumberFormat::FormatFixed(1.0049999, 2), "1.00");
    EXPECT_EQ(NumberFormat::FormatFixed(1.00499f, 2), "1.00");
    EXPECT_EQ(NumberFormat::FormatFixed(std::nanf(""), 2), "NaN");

    // General formatting changes to an exponent at both ends of the scale: a 15-digit whole double
    // stays plain but 1e15 does not, and 0.0001 stays plain but 0.00001 becomes "1E-05". Floats
    // change over at 1e7. The exponent has a sign and at least two digits.
    EXPECT_EQ(NumberFormat::FormatDouble(0.1), "0.1");
    EXPECT_EQ(NumberFormat::FormatDouble(-1.5), "-1.5");
    EXPECT_EQ(NumberFormat::FormatDouble(123456789012345.0), "123456789012345");
    EXPECT_EQ(NumberFormat::FormatDouble(1e15), "1E+15");
    EXPECT_EQ(NumberFormat::FormatDouble(0.0001), "0.0001");
    EXPECT_EQ(NumberFormat::FormatDouble(0.00001), "1E-05");
    EXPECT_EQ(NumberFormat::FormatDouble(0.000123), "0.000123");
    EXPECT_EQ(NumberFormat::FormatFloat(1e7f), "1E+07");
    EXPECT_EQ(NumberFormat::FormatFloat(0.1f), "0.1");
    EXPECT_EQ(NumberFormat::FormatFloat(1234567.0f), "1234567");
    EXPECT_EQ(NumberFormat::FormatFloat(3.4028235e38f), "3.4028235E+38");
    EXPECT_EQ(NumberFormat::FormatFloat(-std::numeric_limits<float>::infinity()), "-Infinity");
    // Formatting then parsing must give back the identical value, so these two functions cannot
    // use the 15-digit reduction of FormatFixed: one third needs more digits than that. 5e-324 is
    // the smallest positive double.
    for (double value : {0.1, 1.0 / 3.0, -2.718281828459045, 6.02214076e23, 5e-324}) {
        EXPECT_EQ(NumberFormat::ParseDouble(NumberFormat::FormatDouble(value)), value) << value;
    }
    for (float value : {0.1f, 1.0f / 3.0f, 16777217.0f, 1e-30f}) {
        EXPECT_EQ(NumberFormat::ParseFloat(NumberFormat::FormatFloat(value)), value) << value;
    }
}

void ExpectParsesTable() {
    struct IntCase {
        const char* text;
        std::optional<int> value;
    };
    // Spaces around the number and one leading sign are accepted, but any other leftover character
    // rejects the whole text. 2147483648 is one above the int maximum and gives no value instead
    // of wrapping round.
    const IntCase ints[] = {{"42", 42},         {"  -17 ", -17}, {"+8", 8},    {"2147483647", 2147483647},
                            {"2147483648", {}}, {"", {}},        {"  ", {}},   {"12abc", {}},
                            {"1 2", {}},        {"+-3", {}},     {"0x10", {}}, {"1.5", {}}};
    for (const IntCase& c : ints)
        EXPECT_EQ(NumberFormat::ParseInt(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(NumberFormat::ParseLong("-9223372036854775808"), std::numeric_limits<long long>::min());
    // The magnitude 9223372036854775808 fits only with a minus sign, so the same digits parse
    // above and fail here.
    EXPECT_EQ(NumberFormat::ParseLong("9223372036854775808"), std::nullopt);

    struct RealCase {
        const char* text;
        std::optional<double> value;
    };
    // A comma is not a decimal separator under any locale. "nan", "inf" and the too large 1e999
    // give no value, so a parsed result is a finite number.
    const RealCase reals[] = {{"1.5", 1.5}, {" -0.25\t", -0.25}, {"+2e3", 2000}, {".5", 0.5},  {"1,5", {}},
                              {"nan", {}},  {"inf", {}},         {"1e999", {}},  {"1.5f", {}}, {"", {}}};
    for (const RealCase& c : reals) {
        EXPECT_EQ(NumberFormat::ParseDouble(c.text), c.value) << '"' << c.text << '"';
        // Only presence is compared, which checks that both parsers accept and refuse the same
        // texts.
        const std::optional<float> asFloat = NumberFormat::ParseFloat(c.text);
        EXPECT_EQ(asFloat.has_value(), c.value.has_value()) << '"' << c.text << '"';
    }
    EXPECT_EQ(NumberFormat::ParseFloat("0.1"), 0.1f);
}

TEST(NumberFormat, FormatsAndParsesInvariantly) {
    ExpectFormatsTable();
    ExpectParsesTable();
}

TEST(NumberFormat, LocaleWithDecimalCommaChangesNothing) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // A later setlocale call may overwrite the returned string, so the name is copied before the
    // locale changes.
    const std::string saved = previous != nullptr ? previous : "C";
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    char localeText[16];
    std::snprintf(localeText, sizeof localeText, "%.1f", 1.5);
    EXPECT_STREQ(localeText, "1,5");  // the C library now really uses a decimal comma
    ExpectFormatsTable();
    ExpectParsesTable();
    // The locale belongs to the whole process, so it is put back for the tests that run
    // afterwards.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(NumberFormat, RoundHalfToEven) {
    struct RoundCase {
        float value;
        float rounded;
    };
    // Exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The floats right beside
    // 2.5 go to their nearest whole number, which shows that only a true half counts as a tie. The
    // comparison treats 0 and -0 as equal, so the sign of a zero result is not checked.
    const RoundCase cases[] = {{2.5f, 2},
                               {3.5f, 4},
                               {-2.5f, -2},
                               {-3.5f, -4},
                               {0.5f, 0},
                               {1.5f, 2},
                               {2.4999998f, 2},
                               {2.5000002f, 3},
                               {-0.4999999f, 0},
                               {7.0f, 7},
                               {16777216.0f, 16777216.0f},
                               {-1.2f, -1},
                               {-1.7f, -2}};
    for (const RoundCase& c : cases)
        EXPECT_EQ(NumberFormat::RoundHalfToEven(c.value), c.rounded) << c.value;
    // NaN is unequal even to itself, so it cannot be a row of the table.
    EXPECT_TRUE(std::isnan(NumberFormat::RoundHalfToEven(std::nanf(""))));
}

}  // namespace
}  // namespace engine
