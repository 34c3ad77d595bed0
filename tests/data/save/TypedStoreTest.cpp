/*
 * Tests the typed key and value access of PlayerSave purely in memory. A setter checks its key and
 * value and then writes plain entries into the maps of the record. Larger kinds such as vectors,
 * transforms and bit arrays are spread over several entries whose names are the key plus a suffix,
 * and has_key and delete_key work out the same names again. The tests look at these raw names and
 * map sizes as well as at the getters, because the names are what a stored save contains.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "data/save/SavedDataManager.h"
#include "engine/core/Core.h"

namespace {

using PlayerSave = SavedDataManager::PlayerSave;
using engine::Vector3;

class TypedStore : public ::testing::Test {
protected:
    // The log switch is static and outlives the fixture's save, so a test that turns it on would
    // otherwise change the logging of the next one.
    void TearDown() override { PlayerSave::SetShowSavedDataLog(false); }
    PlayerSave save{PlayerSave::Record()};
};

// Compares with a small tolerance, as angles and positions that pass through a transform need not
// come back bit for bit.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// The key "k" is used for an int, a float and a text at once, and "p" for a position, a rotation
// and a scale. The first three are kept apart by their maps, the others by their suffixes within
// the float map.
TEST_F(TypedStore, EveryKindRoundTripsAndKeepsToItsOwnMap) {
    save.set_int("k", -7);
    save.set_bool("flag", true);
    save.set_float("k", 2.5f);
    save.set_string("k", "text");
    save.set_vector3("v", {1, 2, 3});
    save.set_position("p", {4, 5, 6});
    save.set_rotation("p", {10, 20, 30});
    save.set_scale("p", {2, 2, 2});

    EXPECT_EQ(save.get_int("k", 0), -7);
    EXPECT_FLOAT_EQ(save.get_float("k", 0), 2.5f);
    EXPECT_EQ(save.get_string("k", ""), "text");
    EXPECT_TRUE(save.get_bool("flag", false));
    // A bool has no map of its own: true is stored as the int 1.
    EXPECT_EQ(save.record().int_save_data().at("flag"), 1);
    ExpectNear(save.get_vector3("v", {}), {1, 2, 3});
    ExpectNear(save.get_position("p"), {4, 5, 6});
    ExpectNear(save.get_rotation("p"), {10, 20, 30});
    ExpectNear(save.get_scale("p"), {2, 2, 2});
    // An entry name is the key, then T, R or S for the part, then the axis, so the x of position
    // "p" is "pTX".
    EXPECT_FLOAT_EQ(save.record().float_save_data().at("pTX"), 4);
    EXPECT_FLOAT_EQ(save.record().float_save_data().at("pSZ"), 2);

    // A key stored in one map is not seen by the readers of the others.
    EXPECT_EQ(save.get_int("vX", 99), 99);
    EXPECT_EQ(save.get_string("flag", "none"), "none");
    // Defaults of the forms without one.
    ExpectNear(save.get_position("absent"), {0, 0, 0});
    ExpectNear(save.get_rotation("absent"), {0, 0, 0});
    // A missing scale reads as one and not zero, which would shrink an object to nothing.
    ExpectNear(save.get_scale("absent"), {1, 1, 1});
}

TEST_F(TypedStore, BoolsReadAnyNonZeroAsTrue) {
    save.set_int("b", 2);
    EXPECT_TRUE(save.get_bool("b", false));
    save.set_bool("b", false);
    EXPECT_EQ(save.get_int("b", -1), 0);
    EXPECT_TRUE(save.get_bool("missing", true));
}

TEST_F(TypedStore, EmptyKeysAreRefusedEverywhere) {
    engine::LogCapture log;
    PlayerSave::SetShowSavedDataLog(true);
    save.set_int("", 1);
    save.set_float("", 1);
    save.set_string("", "x");
    save.set_bool("", true);
    save.set_vector3("", {1, 1, 1});
    save.set_position("", {1, 1, 1});
    EXPECT_EQ(save.record().int_save_data_size() + save.record().float_save_data_size() +
                  save.record().string_save_data_size(),
              0);
    // Reads with an empty key answer with the caller's default, and the log names the method that
    // refused.
    EXPECT_EQ(save.get_int("", 5), 5);
    EXPECT_EQ(save.get_string("", "d"), "d");
    EXPECT_FALSE(save.has_key("", SaveKeyType::Other));
    EXPECT_TRUE(log.Contains("SaveSystem: set_int: save_key is invalid!"));
    EXPECT_TRUE(log.Contains("SaveSystem: get_string: save_key is invalid!"));
}

TEST_F(TypedStore, NonFiniteFloatsKeepTheEarlierValue) {
    engine::LogCapture log;
    PlayerSave::SetShowSavedDataLog(true);
    // A good value goes in first, so the checks can tell a refused write from one that clears or
    // replaces the entry.
    save.set_float("f", 1.25f);
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        save.set_float("f", bad);
        EXPECT_FLOAT_EQ(save.get_float("f", 0), 1.25f);
    }
    // A single NaN component is enough: has_key wants entries for all three axes, so the vector
    // does not count as present.
    save.set_vector3("v", {1, std::nanf(""), 3});
    EXPECT_FALSE(save.has_key("v", SaveKeyType::Vector3));
    EXPECT_TRUE(log.Contains("SaveSystem: set_float: f save_value is NaN!"));
    EXPECT_TRUE(log.Contains("SaveSystem: set_float: f save_value is infinity!"));
}

TEST_F(TypedStore, NewKeysAreLoggedOnlyWithTheSwitchAndOnlyOnce) {
    engine::LogCapture log;
    save.set_int("quiet", 1);
    EXPECT_FALSE(log.Contains("New string KVP"));
    PlayerSave::SetShowSavedDataLog(true);
    save.set_int("loud", 3);
    // The second write finds the key already there, so it updates the value to 4 without a log
    // line. The message says "string" for ints as well.
    save.set_int("loud", 4);
    save.set_string("s", "v");
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "SaveSystem: set_int: New string KVP: loud::3"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "New string KVP: loud::4"), 0);
    EXPECT_TRUE(log.Contains("SaveSystem: set_string: New string KVP: s::v"));
    EXPECT_EQ(save.get_int("loud", 0), 4);
}

TEST_F(TypedStore, AnAbsentTextStoresTheEmptyText) {
    save.set_string("s", "before");
    // A default string_view has a null data pointer. It must store an empty text, neither keeping
    // "before" nor removing the key.
    save.set_string("s", std::string_view());
    EXPECT_EQ(save.get_string("s", "default"), "");
    EXPECT_TRUE(save.has_key("s", SaveKeyType::Other));
}

TEST_F(TypedStore, TransformsStoreNineFloatsAndDeleteThemAll) {
    engine::Scene scene;
    engine::GameObject* object = scene.CreateGameObject("item");
    engine::Transform* t = object->transform();
    t->set_position({1, 2, 3});
    t->set_eulerAngles({0, 90, 0});
    t->set_localScale({2, 3, 4});

    save.set_transform("item", t);
    EXPECT_TRUE(save.has_key("item", SaveKeyType::Transform));
    // Position, rotation and scale with three axes each make nine floats.
    EXPECT_EQ(save.record().float_save_data_size(), 9);

    engine::GameObject* copy = scene.CreateGameObject("copy");
    save.get_transform("item", copy->transform());
    ExpectNear(copy->transform()->position(), {1, 2, 3});
    ExpectNear(copy->transform()->eulerAngles(), {0, 90, 0});
    ExpectNear(copy->transform()->localScale(), {2, 3, 4});

    // Missing keys read the default transform's pose.
    engine::GameObject* other = scene.CreateGameObject("other");
    // The third argument supplies the fallback pose: "unknown" has no entries, so the position of
    // t is used.
    save.get_position("unknown", other->transform(), t);
    ExpectNear(other->transform()->position(), {1, 2, 3});

    // A null transform is refused.
    engine::LogCapture log;
    PlayerSave::SetShowSavedDataLog(true);
    // A null transform is refused by the getter of each part separately, which is why the log
    // names get_position and get_scale.
    save.get_transform("item", nullptr);
    EXPECT_TRUE(log.Contains("SaveSystem: get_position: transform is invalid!"));
    EXPECT_TRUE(log.Contains("SaveSystem: get_scale: transform is invalid!"));
    save.set_transform("null", nullptr);
    EXPECT_FALSE(save.has_key("null", SaveKeyType::Position));

    // A copy of the whole save, so that both ways of deleting start from the same nine entries.
    PlayerSave viaDeleteKey = save;
    viaDeleteKey.delete_key("item", SaveKeyType::Transform);
    save.delete_transform("item");
    for (const PlayerSave* s : {&save, &viaDeleteKey}) {
        EXPECT_FALSE(s->has_key("item", SaveKeyType::Transform));
        // The Transform check turns false as soon as one entry is gone, so the nine names are
        // looked up singly to catch leftovers.
        for (const char* part : {"T", "R", "S"})
            for (const char* axis : {"X", "Y", "Z"})
                EXPECT_FALSE(s->has_key(std::string("item") + part + axis, SaveKeyType::Other));
    }
}

TEST_F(TypedStore, PartialVectorsAreNotPresent) {
    save.set_float("vX", 1);
    save.set_float("vY", 1);
    EXPECT_FALSE(save.has_key("v", SaveKeyType::Vector3));
    // Presence goes by names across the maps, so a text under "vZ" completes the vector although a
    // float reader would not see it.
    save.set_string("vZ", "any map counts");
    EXPECT_TRUE(save.has_key("v", SaveKeyType::Vector3));
    save.delete_key("v", SaveKeyType::Vector3);
    EXPECT_FALSE(save.has_key("vX", SaveKeyType::Other));
    EXPECT_FALSE(save.has_key("vZ", SaveKeyType::Other));
}

TEST_F(TypedStore, BitArraysNeedEveryPartAndDeleteTheirLength) {
    // A part holds 32 bits, so a length of 33 needs two parts, "bits00" and "bits01".
    save.set_int("bitslen", 33);
    save.set_int("bits00", -1);
    EXPECT_FALSE(save.has_key("bits", SaveKeyType::BitArray));  // needs bits01 as well
    save.set_int("bits01", 1);
    EXPECT_TRUE(save.has_key("bits", SaveKeyType::BitArray));

    save.delete_key("bits", SaveKeyType::BitArray);
    EXPECT_FALSE(save.has_key("bits00", SaveKeyType::Other));
    EXPECT_FALSE(save.has_key("bits01", SaveKeyType::Other));
    EXPECT_FALSE(save.has_key("bitslen", SaveKeyType::Other));

    // Index 100 and on is written with three digits.
    save.set_int("biglen", 32 * 101);
    for (int i = 0; i < 101; ++i)
        save.set_int("big" + (i < 10 ? "0" + std::to_string(i) : std::to_string(i)), i);
    EXPECT_TRUE(save.has_key("big", SaveKeyType::BitArray));
    // Removing the last part alone must be noticed, which shows that the check reaches the
    // three-digit names.
    save.delete_key("big100", SaveKeyType::Other);
    EXPECT_FALSE(save.has_key("big", SaveKeyType::BitArray));

    // A length of 0 is no bit array, and deleting it leaves the length.
    save.set_int("zerolen", 0);
    EXPECT_FALSE(save.has_key("zero", SaveKeyType::BitArray));
    save.delete_key("zero", SaveKeyType::BitArray);
    EXPECT_TRUE(save.has_key("zerolen", SaveKeyType::Other));
}

TEST_F(TypedStore, AHugeStoredBitArrayLengthTouchesOnlyTheKeysThatExist) {
    // A damaged or hostile file: 67 million parts claimed, a few present, in several maps.
    save.set_int("hugelen", std::numeric_limits<int>::max());
    // The claimed length of 2147483647 bits rounds up to 67108864 parts, so 123456 is a valid part
    // number. Adding 31 before the division would overflow an int, and a deletion has to go by the
    // keys that exist, not by counting parts.
    save.set_int("huge00", 1);
    save.set_float("huge07", 2.0f);
    save.set_string("huge123456", "x");
    save.set_int("huge7", 3);     // one digit: not a part name
    save.set_int("hugeness", 4);  // not digits
    save.set_int("huge0123", 5);  // a leading zero past two digits: not a part name
    EXPECT_FALSE(save.has_key("huge", SaveKeyType::BitArray));

    save.delete_key("huge", SaveKeyType::BitArray);
    for (const char* part : {"huge00", "huge07", "huge123456", "hugelen"})
        EXPECT_FALSE(save.has_key(part, SaveKeyType::Other)) << part;
    for (const char* other : {"huge7", "hugeness", "huge0123"})
        EXPECT_TRUE(save.has_key(other, SaveKeyType::Other)) << other;
}

TEST_F(TypedStore, TextThatIsNotUtf8IsRefusedWhereItEnters) {
    save.set_string("name", "Ann");
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {{"a lone continuation byte", "\x80"},  {"a cut two-byte form", "A\xC3"},
                          {"an overlong slash", "\xC0\xAF"},     {"a surrogate", "\xED\xA0\x80"},
                          {"past U+10FFFF", "\xF4\x90\x80\x80"}, {"a stray 0xFF", "ok\xFF"}};
    // Refused text leaves "Ann" in place, so the cases do not affect one another. The same bytes
    // are then tried as a key, since keys are stored text too.
    for (const Case& c : cases) {
        save.set_string("name", c.text);
        EXPECT_EQ(save.get_string("name", ""), "Ann") << c.name;
        save.set_int(c.text, 1);
        save.set_float(c.text, 1.0f);
        EXPECT_FALSE(save.has_key(c.text, SaveKeyType::Other)) << c.name;
    }
    // Well-formed text of every length is taken.
    save.set_string("name", "Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x98\x80");
    EXPECT_EQ(save.get_string("name", ""), "Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x98\x80");
}

TEST_F(TypedStore, OtherKeysLiveInAnyMapAndUnknownTypesFindNothing) {
    (*save.record().mutable_double_save_data())["d"] = 1.0;
    // The double entry was put straight into the record's map, and the search for Other covers
    // that map as well.
    EXPECT_TRUE(save.has_key("d", SaveKeyType::Other));
    // A type outside the enumeration matches nothing: has_key answers false and delete_key leaves
    // the entry alone.
    EXPECT_FALSE(save.has_key("d", static_cast<SaveKeyType>(42)));
    save.delete_key("d", static_cast<SaveKeyType>(42));
    EXPECT_TRUE(save.has_key("d", SaveKeyType::Other));
    // Now "d" is in both the double and the int map, and one delete for Other has to remove both
    // entries.
    save.set_int("d", 3);
    save.delete_key("d", SaveKeyType::Other);
    EXPECT_EQ(save.record().double_save_data_size() + save.record().int_save_data_size(), 0);
}

}  // namespace
