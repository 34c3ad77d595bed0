/*
 * Checks the named random streams and the shared generator, the pickers built on random draws, and
 * the named values that raise events when they change. The RandomTest fixture clears the streams
 * and seeds the shared generator with 1234 before each test, so expected numbers can come from a
 * second engine::Random given the same seed. Both kinds of generator are static state, so the
 * number and order of draws decide what later expectations see. The NamedValues tests need no
 * fixture: they attach listeners to local values and check which events arrive.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>
#include <vector>

#include "app/framework/helpers/ListExtensions.h"
#include "app/framework/helpers/MathHelper.h"
#include "app/framework/resources/Utility.h"
#include "app/framework/routines/GameHelperZv.h"
#include "app/framework/values/Bonus.h"
#include "app/framework/values/CombinedBonusInt.h"
#include "app/framework/values/RandomHelper.h"
#include "app/framework/values/WeightedObject.h"
#include "app/framework/values/WeightedObjectHelper.h"
#include "engine/platform/Random.h"

namespace {

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override {
        RandomHelper::clear_all_seeds();
        engine::Random::Default().InitState(1234);
    }
    void TearDown() override { RandomHelper::clear_all_seeds(); }
};

TEST_F(RandomTest, StreamKeepsItsStateBetweenDrawsAndReplays) {
    RandomHelper::set_random_seed("gift", 42);
    std::vector<int> first;
    for (int i = 0; i < 8; ++i) {
        first.push_back(RandomHelper::random(0, 1000, "gift"));
        engine::Random::Default().NextUInt();  // unrelated draws between stream draws
    }
    RandomHelper::set_random_seed("gift", 42);
    std::vector<int> replay;
    // No unrelated draws this time: if the stream's numbers came from the shared generator, the
    // first run would have skipped every second number and the lists would differ.
    for (int i = 0; i < 8; ++i)
        replay.push_back(RandomHelper::random(0, 1000, "gift"));
    EXPECT_EQ(first, replay);
    EXPECT_GT(std::set<int>(first.begin(), first.end()).size(), 1u);  // the state advanced between draws
}

TEST_F(RandomTest, StreamDrawsLeaveTheSharedSequenceAlone) {
    engine::Random reference(1234);
    RandomHelper::set_random_seed("quake", 7);  // also seeds the shared generator with 7
    reference.InitState(7);
    // The copy is taken after seeding with 7, so it stands at that seed's first number. Stream
    // draws that touched the shared generator would leave it further along.
    engine::Random expected = reference;
    for (int i = 0; i < 5; ++i)
        RandomHelper::random_percent("quake");
    EXPECT_EQ(engine::Random::Default().NextUInt(), expected.NextUInt());
}

TEST_F(RandomTest, UnnamedOrUnknownStreamDrawsFromTheSharedGenerator) {
    engine::Random expected(1234);
    // One reference serves both calls, so the second comparison relies on the first call having
    // moved the shared generator by exactly one Range draw.
    EXPECT_EQ(RandomHelper::random(0, 10, ""), expected.Range(0, 10));
    EXPECT_EQ(RandomHelper::random(0, 10, "unknown"), expected.Range(0, 10));
    for (int i = 0; i < 200; ++i) {
        int v = RandomHelper::random(0, 10);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 10);
    }
}

TEST_F(RandomTest, ResetPutsStreamStateIntoSharedGenerator) {
    RandomHelper::set_random_seed("s", 99);
    engine::Random expected(99);
    // Seeding the stream also seeded the shared generator with 99. Moving it to 5 first makes the
    // final check depend on the reset having copied the stream's state across.
    engine::Random::Default().InitState(5);
    RandomHelper::reset_random_seed("s");
    EXPECT_EQ(engine::Random::Default().NextUInt(), expected.NextUInt());
}

using Entry = std::shared_ptr<WeightedObject>;

std::vector<Entry> Entries(std::initializer_list<float> weights) {
    std::vector<Entry> list;
    int i = 0;
    for (float w : weights)
        list.push_back(std::make_shared<WeightedObject>("e" + std::to_string(i++), w));
    return list;
}

TEST_F(RandomTest, WeightedPickNeverChoosesZeroOrNegativeWeights) {
    auto list = Entries({0, 0, 5});
    auto mixed = Entries({2, -3, 2});
    int first = 0;
    for (uint32_t seed = 0; seed < 2000; ++seed) {
        engine::Random::Default().InitState(seed);
        EXPECT_EQ(WeightedObjectHelper::get_random_weighted_entry(list), list[2]);
        Entry pick = WeightedObjectHelper::get_random_weighted_entry(mixed);
        ASSERT_NE(pick, nullptr);
        EXPECT_NE(pick, mixed[1]);
        first += pick == mixed[0];
    }
    // Two equal weights share 2000 seeds, so about 1000 picks go to each. The seeds are fixed, so
    // the count does not vary between runs; the margin allows for an uneven spread.
    EXPECT_GT(first, 800);
    EXPECT_LT(first, 1200);
}

TEST_F(RandomTest, WeightedPickOfNothingIsEmpty) {
    EXPECT_EQ(WeightedObjectHelper::get_random_weighted_entry(Entries({})), nullptr);
    EXPECT_EQ(WeightedObjectHelper::get_random_weighted_entry(Entries({0, 0})), nullptr);
    // Positive weights can be too small to pick from: here they add up to 9e-8 and the result is
    // still empty.
    EXPECT_EQ(WeightedObjectHelper::get_random_weighted_entry(Entries({5e-8f, 4e-8f})), nullptr);
    std::vector<Entry> with_null{nullptr, std::make_shared<WeightedObject>("x", 1.0f)};
    EXPECT_EQ(WeightedObjectHelper::get_random_weighted_entry(with_null), with_null[1]);
}

TEST_F(RandomTest, WeightedIndexSelection) {
    for (uint32_t seed = 0; seed < 2000; ++seed) {
        engine::Random::Default().InitState(seed);
        EXPECT_EQ(Utility::GetWeightedRandomSelection({0, 0, 5}), 2);
        EXPECT_NE(Utility::GetWeightedRandomSelection({3, 0, 2}), 1);
    }
    // No weights and all-zero weights both give 0, which is also the index of a real first entry,
    // so a caller has to check the weights to tell these cases apart.
    EXPECT_EQ(Utility::GetWeightedRandomSelection({}), 0);
    EXPECT_EQ(Utility::GetWeightedRandomSelection({0, 0}), 0);
    // INT_MAX + 1 does not fit in an int; the selection throws instead of working with a wrapped
    // total.
    EXPECT_THROW(Utility::GetWeightedRandomSelection({INT_MAX, 1}), std::overflow_error);
}

TEST_F(RandomTest, UniqueNumbersAndChances) {
    auto three = Utility::get_random_unique_numbers_from_range(3, 0, 3);
    EXPECT_EQ(three.size(), 3u);
    EXPECT_EQ(std::set<int>(three.begin(), three.end()).size(), 3u);
    for (int v : three) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 3);
    }
    EXPECT_EQ(Utility::get_random_unique_numbers_from_range(4, 0, 3), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(Utility::get_random_unique_numbers_from_range(2, 5, 4).empty());
    std::vector<int> pool{7, 8, 9};
    // Chosen numbers are taken out of pool itself, so 3 - 2 = 1 is left, and the two lists
    // together still hold 7, 8 and 9.
    auto two = Utility::get_random_unique_numbers_from_list(2, pool);
    ASSERT_EQ(two.size(), 2u);
    ASSERT_EQ(pool.size(), 1u);
    EXPECT_EQ(std::set<int>({two[0], two[1], pool[0]}), (std::set<int>{7, 8, 9}));

    for (uint32_t seed = 0; seed < 200; ++seed) {
        engine::Random::Default().InitState(seed);
        EXPECT_TRUE(Utility::get_random_chance_from_0_to_1(1.0f));
        EXPECT_FALSE(Utility::get_random_chance_from_0_to_1(0.0f));
        // A chance above 1 is refused, not treated as certain.
        EXPECT_FALSE(Utility::get_random_chance_from_0_to_1(1.5f));
    }
    // The certain chances of chance_check make no draw from the stream.
    RandomHelper::set_random_seed("prize", 3);
    engine::Random stream(3);
    EXPECT_TRUE(GameHelperZv::chance_check(1.0f, "prize"));
    EXPECT_FALSE(GameHelperZv::chance_check(0.0f, "prize"));
    // random_percent returns the stream's raw Value(), so exact equality is right; one draw by
    // either check above would put the stream ahead of the reference.
    EXPECT_EQ(RandomHelper::random_percent("prize"), stream.Value());
}

TEST_F(RandomTest, ListAndAngleHelpers) {
    std::vector<int> empty;
    EXPECT_EQ(ListExtensions::get_random_index(&empty), -1);
    EXPECT_EQ(ListExtensions::get_random_entry<int>(nullptr), 0);
    std::vector<int> one{4};
    EXPECT_EQ(ListExtensions::pop(&one), 4);
    EXPECT_TRUE(one.empty());
    EXPECT_EQ(ListExtensions::first<int>(nullptr), 0);

    // Only a null pointer is a missing item: a plain 0 is a value like any other.
    std::vector<int> numbers;
    EXPECT_TRUE(ListExtensions::add_unique(&numbers, 0, false));
    EXPECT_FALSE(ListExtensions::add_unique(&numbers, 0, false));
    std::vector<const int*> pointers;
    // The last argument decides whether a null item may be added; an empty shared_ptr counts as
    // null too.
    EXPECT_FALSE(ListExtensions::add_unique<const int*>(&pointers, nullptr, false));
    EXPECT_TRUE(ListExtensions::add_unique<const int*>(&pointers, nullptr, true));
    std::vector<std::shared_ptr<int>> shared;
    EXPECT_FALSE(ListExtensions::add_unique(&shared, std::shared_ptr<int>(), false));

    // A count reaching past the end (even past the int range) shuffles up to the end.
    std::vector<int> tail{1, 2, 3, 4};
    ListExtensions::shuffle(&tail, 1, INT_MAX);
    EXPECT_EQ(tail[0], 1);
    EXPECT_EQ(std::multiset<int>(tail.begin(), tail.end()), (std::multiset<int>{1, 2, 3, 4}));
    // Results run from -180 up to but not including 180: 190 - 360 = -170, -190 + 360 = 170, and
    // 180 itself becomes -180.
    EXPECT_EQ(MathHelper::get_difference_between_angles(0, 190), -170.0f);
    EXPECT_EQ(MathHelper::get_difference_between_angles(0, -190), 170.0f);
    EXPECT_EQ(MathHelper::get_difference_between_angles(0, 180), -180.0f);
    EXPECT_TRUE(GameHelperZv::compare(5, 5, CompareType::LessThanOrEqual));
    EXPECT_FALSE(GameHelperZv::compare(5, 5, CompareType::GreaterThan));
}

TEST(NamedValues, SameValueRaisesOnceAndFollowersFollow) {
    NamedValue<int> coins("coins", 0);
    NamedValue<int> mirror("mirror", 0);
    int raised = 0;
    coins.on_changed_event.Add([&](NamedValueBase*) { ++raised; });
    coins.on_changed_event.Add(
        [&](NamedValueBase* source) { mirror.on_changed_listener(*static_cast<NamedValue<int>*>(source)); });
    coins.set_Value(5);
    coins.set_Value(5);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(static_cast<int>(mirror), 5);
}

TEST(NamedValues, BonusLevelSelectsTableEntryAndIgnoresLevelsOutsideTable) {
    Bonus<float> bonus("drop");
    std::vector<float> table;
    for (int i = 0; i < 13; ++i)
        table.push_back(1.0f + static_cast<float>(i));
    bonus.set_LookupTable(table);
    std::vector<std::string> events;
    bonus.on_changed_event.Add([&](NamedValueBase*) { events.push_back("value"); });
    bonus.on_level_changed_event.Add([&](int level) { events.push_back("level" + std::to_string(level)); });
    // The level is the index into the table. Entry i holds i + 1, so 12, the last index of 13
    // entries, gives 13. The value event comes first, so a level listener can already read the new
    // value.
    bonus.set_Level(12);
    EXPECT_EQ(bonus.Value(), 13.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"value", "level12"}));
    events.clear();
    bonus.set_Level(13);
    bonus.set_Level(-1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(bonus.Value(), 13.0f);
    // The level -1 is stored although the table has no entry for it; the value stays at the last
    // entry found, 13.
    EXPECT_EQ(bonus.ToString(), "Bonus<Single>: Name=drop, Value=13, Level=-1");
}

TEST(NamedValues, CombinedBonusSumsValuesAndLevels) {
    Bonus<int> a("a"), b("b");
    a.set_LookupTable({0, 10, 20});
    b.set_LookupTable({0, 1, 2});
    int last_level = -1;
    {
        CombinedBonusInt combined("sum", {&a, &b});
        combined.on_level_changed_event.Add([&](int level) { last_level = level; });
        a.set_Level(2);
        b.set_Level(1);
        EXPECT_EQ(combined.Value(), 21);
        EXPECT_EQ(combined.Level(), 3);
        EXPECT_EQ(last_level, 3);
    }
    // A listener left behind by combined would report 1 + 1 = 2 here, or reach into a destroyed
    // object.
    a.set_Level(1);  // the combined value is gone and no longer listens
    EXPECT_EQ(last_level, 3);
}

}  // namespace
