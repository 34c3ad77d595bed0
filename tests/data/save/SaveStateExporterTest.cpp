/*
 * Checks that four typed maps survive the trip through one byte block, and that a damaged block
 * cannot upset the import. Export builds a block from a Maps value; parse_data reads it back part
 * by part, with the integers first and the texts last. The optional maps handed to it matter as
 * much as the bytes: an absent one shows whether its part was read, while a present one keeps its
 * content when its part is refused. The later tests spoil a good block by cutting it, changing
 * bytes or planting false counts with PutInt.
 */
#include "data/save/SaveStateExporter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "engine/core/Log.h"

namespace {

using Exporter = SaveStateExporter;
using Bytes = Exporter::Bytes;

struct Maps {
    Exporter::IntMap ints;
    Exporter::FloatMap floats;
    Exporter::DoubleMap doubles;
    Exporter::StringMap strings;
};

// Picks values that would expose a mix-up: a negative integer, a double of 1e300 that no float can
// hold, and an empty text whose length is zero.
Maps SampleMaps() {
    Maps m;
    m.ints["a"] = -5;
    m.ints["bb"] = 7;
    m.floats["f"] = 1.5f;
    m.doubles["d"] = -2.25;
    m.doubles["e"] = 1e300;
    m.strings["s"] = "value";
    m.strings["empty"] = "";
    return m;
}

// Answers an empty block when the exporter gives none, so a failed export shows up in the import
// that follows.
Bytes Export(const Maps& m) {
    auto block = Exporter::build_serialized_bytes(&m.ints, &m.floats, &m.doubles, &m.strings);
    return block ? *block : Bytes();
}

// Writes the low byte first, so -2 becomes FE FF FF FF. The cast to unsigned makes the shifts work
// on the plain bit pattern. The caller must leave four bytes from `at` on.
void PutInt(Bytes& bytes, std::size_t at, std::int32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
}

// With equal sizes, finding each key of `a` in `b` with the same value is enough; the reverse need
// not be checked. The order of the entries does not matter.
template <class Map>
bool Equal(const Map& a, const Map& b) {
    if (a.size() != b.size())
        return false;
    for (const auto& [key, value] : a) {
        auto it = b.find(key);
        if (it == b.end() || !(it->second == value))
            return false;
    }
    return true;
}

TEST(SaveStateExport, ExportThenImportGivesEqualMaps) {
    const Maps m = SampleMaps();
    const Bytes block = Export(m);
    // The optionals start out empty, so a map that can be compared below must have been filled by
    // the import.
    std::optional<Exporter::IntMap> ints;
    std::optional<Exporter::FloatMap> floats;
    std::optional<Exporter::DoubleMap> doubles;
    std::optional<Exporter::StringMap> strings;
    ASSERT_TRUE(Exporter::parse_data(block, ints, floats, doubles, strings));
    EXPECT_TRUE(Equal(*ints, m.ints));
    EXPECT_TRUE(Equal(*floats, m.floats));
    EXPECT_TRUE(Equal(*doubles, m.doubles));
    EXPECT_TRUE(Equal(*strings, m.strings));
}

TEST(SaveStateExport, BlocksWithShortKeysAndEmptyTextsComeBackWhole) {
    // Entries of one- to three-character keys take fewer bytes than a fixed per-entry bound assumes.
    struct Case {
        const char* name;
        int entries;
        std::size_t keyLength;
    };
    // By the layout tested below, an integer entry with a one-character key takes 4 + 4 + 1 = 9
    // bytes: value, key length and key. A limit on the count that assumed larger entries would
    // refuse these valid blocks.
    const Case cases[] = {{"one-character keys", 9, 1},
                          {"two-character keys", 40, 2},
                          {"three-character keys", 200, 3},
                          {"a single entry", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Maps m;
        for (int i = 0; i < c.entries; ++i) {
            std::string key = std::to_string(i);
            // Pads the number to the wanted length, so 7 becomes "7kk" for three characters. The
            // highest numbers, 8, 39 and 199, just fit, so nothing is cut off and the keys stay
            // distinct.
            key.resize(c.keyLength, 'k');
            m.ints[key] = i;
            m.floats[key] = static_cast<float>(i) / 2;
            m.doubles[key] = i * 0.25;
            // Alternates empty and one-character texts, the smallest entries that the text part
            // can hold.
            m.strings[key] = i % 2 == 0 ? "" : "v";
        }
        // Makes sure that no two keys fell together, which would leave fewer entries than the case
        // means to test.
        ASSERT_EQ(m.ints.size(), static_cast<std::size_t>(c.entries));
        std::optional<Exporter::IntMap> ints;
        std::optional<Exporter::FloatMap> floats;
        std::optional<Exporter::DoubleMap> doubles;
        std::optional<Exporter::StringMap> strings;
        ASSERT_TRUE(Exporter::parse_data(Export(m), ints, floats, doubles, strings));
        EXPECT_TRUE(Equal(*ints, m.ints));
        EXPECT_TRUE(Equal(*floats, m.floats));
        EXPECT_TRUE(Equal(*doubles, m.doubles));
        EXPECT_TRUE(Equal(*strings, m.strings));
    }
}

TEST(SaveStateExport, LayoutOfANumberPart) {
    Exporter::IntMap ints;
    ints["ab"] = -2;
    const Bytes part = Exporter::serialize_dictionary(&ints);
    // Count 1, then the value -2, then the key length 2, each in four bytes with the low byte
    // first, and last the two key characters: 14 bytes in all.
    const Bytes expected = {1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 'a', 'b'};
    EXPECT_EQ(part, expected);
    // A missing map gives no bytes at all, not even a count of zero. The type is spelled out
    // because it cannot be deduced from nullptr.
    EXPECT_TRUE(Exporter::serialize_dictionary<float>(nullptr).empty());
    EXPECT_EQ(Exporter::get_size_of_type<std::int32_t>(), 4);
    EXPECT_EQ(Exporter::get_size_of_type<std::uint32_t>(), 4);
    EXPECT_EQ(Exporter::get_size_of_type<float>(), 4);
    EXPECT_EQ(Exporter::get_size_of_type<double>(), 8);
    // A type that the format does not carry has size 0.
    EXPECT_EQ(Exporter::get_size_of_type<char>(), 0);
}

TEST(SaveStateExport, NonAsciiTextBecomesQuestionMarks) {
    Maps m;
    // The accented letter takes two bytes and the emoji four, yet each becomes one question mark:
    // the replacement goes by character, not by byte, in keys as well as in values.
    m.strings["k\xc3\xa9y"] = "caf\xc3\xa9 \xf0\x9f\x99\x82!";
    const Bytes block = Export(m);
    std::optional<Exporter::IntMap> ints = Exporter::IntMap();
    std::optional<Exporter::FloatMap> floats = Exporter::FloatMap();
    std::optional<Exporter::DoubleMap> doubles = Exporter::DoubleMap();
    std::optional<Exporter::StringMap> strings;
    ASSERT_TRUE(Exporter::parse_data(block, ints, floats, doubles, strings));
    ASSERT_EQ(strings->size(), 1u);
    EXPECT_EQ(strings->begin()->first, "k?y");
    EXPECT_EQ(strings->begin()->second, "caf? ?!");
}

TEST(SaveStateExport, WithoutATextMapNothingIsExported) {
    // Must exist before the export runs in order to catch its error.
    engine::LogCapture log;
    const Maps m = SampleMaps();
    EXPECT_FALSE(Exporter::build_serialized_bytes(&m.ints, &m.floats, &m.doubles, nullptr));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST(SaveStateExport, AnImplausibleCountLeavesTheMapAndTheReadPosition) {
    Maps m;
    m.floats["f"] = 3.0f;
    m.strings["s"] = "t";
    // No integer part: the block starts with the float part's count.
    const Bytes block = *Exporter::build_serialized_bytes(nullptr, &m.floats, nullptr, &m.strings);
    // Puts a false count in front of a valid block. 1000 entries with at least 8 bytes each for
    // value and key length would need 8000 bytes, far more than there are.
    Bytes hostile(4, 0);
    PutInt(hostile, 0, 1000);  // claims more entries than the block could hold
    hostile.insert(hostile.end(), block.begin(), block.end());

    Exporter::IntMap keep;
    keep["kept"] = 1;
    std::optional<Exporter::IntMap> ints = keep;
    std::size_t index = 0;
    Exporter::populate_dictionary(hostile, ints, index);
    // The index goes back to the start of the part and does not stay at 4, behind the count that
    // was read.
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(ints->at("kept"), 1);

    // The float part is then read from the same index, i.e. the implausible count again.
    std::optional<Exporter::FloatMap> floats;
    Exporter::populate_dictionary(hostile, floats, index);
    EXPECT_FALSE(floats.has_value());
    EXPECT_EQ(index, 0u);
}

TEST(SaveStateExport, ImportIntoAbsentMapsFromAnImplausibleBlockAnswersFalse) {
    // The negative count must be refused as such and not be taken for a huge unsigned one.
    Bytes block(16, 0);
    PutInt(block, 0, -1);
    std::optional<Exporter::IntMap> ints;
    std::optional<Exporter::FloatMap> floats;
    std::optional<Exporter::DoubleMap> doubles;
    std::optional<Exporter::StringMap> strings;
    // False goes with maps that were absent and stayed so; the tests below hand in maps that are
    // present and get true even from damaged blocks.
    EXPECT_FALSE(Exporter::parse_data(block, ints, floats, doubles, strings));
    EXPECT_FALSE(ints.has_value());
}

TEST(SaveStateExport, HostileLengthsAndTruncationNeverReadOutOfBounds) {
    const Bytes valid = Export(SampleMaps());
    // The fixed seed repeats the same damage on each run, so the round number printed on a failure
    // leads back to the same block.
    std::mt19937 random(7);
    // Gives an index from 0 to n - 1, so n must be at least 1.
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    engine::LogCapture quiet;
    for (int round = 0; round < 400; ++round) {
        Bytes block = valid;
        // The four kinds of damage take turns, which gives each of them 100 of the 400 rounds.
        switch (round % 4) {
            case 0:
                block.resize(pick(block.size()));
                break;
            case 1:
                block[pick(block.size())] = static_cast<std::uint8_t>(pick(256));
                break;
            case 2: {
                // A huge or negative length or count at a random 4-byte position.
                const std::int32_t values[] = {-1, 0x7FFFFFFF, 0x40000000,
                                               static_cast<std::int32_t>(block.size())};
                // The last possible start is size - 4, so all four bytes stay inside: in a block
                // of 16 bytes the positions are 0 to 12.
                PutInt(block, pick(block.size() - 3), values[pick(4)]);
                break;
            }
            default:
                // Removing one byte shifts all that follow, so later counts and lengths are read
                // from the wrong places.
                block.erase(block.begin() + static_cast<std::ptrdiff_t>(pick(block.size())));
                break;
        }
        std::optional<Exporter::IntMap> ints = Exporter::IntMap();
        std::optional<Exporter::FloatMap> floats = Exporter::FloatMap();
        std::optional<Exporter::DoubleMap> doubles = Exporter::DoubleMap();
        std::optional<Exporter::StringMap> strings = Exporter::StringMap();
        // Maps that exist stay present whatever the block holds.
        EXPECT_TRUE(Exporter::parse_data(block, ints, floats, doubles, strings)) << round;
    }
}

TEST(SaveStateExport, ATruncatedPartIsLoggedAndKeepsTheMap) {
    Maps m = SampleMaps();
    Bytes block = Export(m);
    block.resize(block.size() - 3);  // cuts into the last text key
    engine::LogCapture log;
    Exporter::StringMap previous;
    previous["old"] = "kept";
    std::optional<Exporter::IntMap> ints;
    std::optional<Exporter::FloatMap> floats;
    std::optional<Exporter::DoubleMap> doubles;
    std::optional<Exporter::StringMap> strings = previous;
    EXPECT_TRUE(Exporter::parse_data(block, ints, floats, doubles, strings));
    // The number parts lie before the cut and must arrive complete even though the text part
    // fails.
    EXPECT_TRUE(Equal(*ints, m.ints));
    // The text map handed in keeps its old entry when its part is refused.
    EXPECT_EQ(strings->at("old"), "kept");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "SaveStateExporter: text part"), 1);
}

TEST(SaveStateExport, ConcatenateAdvancesTheOffset) {
    // Starting at offset 1, three bytes end at 4, so the two-byte target has to grow. The first 9
    // stays and the second is overwritten.
    Bytes target(2, 9);
    std::size_t offset = 1;
    Exporter::concatenate_data({1, 2, 3}, target, offset);
    EXPECT_EQ(offset, 4u);
    EXPECT_EQ(target, (Bytes{9, 1, 2, 3}));
}

}  // namespace
