// The rubber-banded special choice (pick boundaries, weight movement, the wall rule, saved state), the
// scripted first spawns and the feature prerequisites.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "root/startup/AppMain.h"
#include "data/config/ABVariables.h"
#include "data/progression/PlayerStats.h"
#include "data/save/PlayerSave.h"
#include "engine/core/Core.h"
#include "engine/platform/Random.h"
#include "machine/field/ItemCollectable.h"
#include "machine/special/FTUESpawnManager.h"
#include "machine/special/FeatureLock.h"
#include "machine/special/FeaturePrerequisite.h"
#include "machine/special/WeightedRandomSelector.h"
#include "tests/support/FreshSaveRecord.h"

namespace {

/// Sets an A/B variable's value for one test and puts the default back afterwards.
template <class Variable, class T>
class ScopedAB {
public:
    ScopedAB(Variable& variable, T value) : m_variable(variable), m_old(variable.DefaultValue()) {
        Set(value);
    }
    ~ScopedAB() { Set(m_old); }

private:
    void Set(T value) {
        // The listener is called by hand once the new default is in place, both when the test
        // value goes in and when the old one comes back.
        m_variable.set_DefaultValue(value);
        m_variable.var_value_changed_listener();
    }
    Variable& m_variable;
    T m_old;
};

// Builds a selector that divides the chosen weight by 2 and lets the other enabled weights grow to
// 5 + 1.1 * weight, up to a ceiling of 500. The groups start enabled with a multiplier of 1.
WeightedRandomSelector Selector(const std::vector<std::pair<std::string, float>>& groups) {
    WeightedRandomSelector selector(2.0f, 0.1f, 5.0f);
    for (const auto& [name, weight] : groups)
        selector.add_item(name, weight, 500.0f, true, 1.0f);
    return selector;
}

// A missing group gives -1, which matches none of the expected weights, so the test fails instead
// of reading through a null item.
float WeightOf(const WeightedRandomSelector& selector, const std::string& name) {
    const WeightedRandomSelector::Item* item = selector.find(name);
    return item ? item->Weight : -1.0f;
}

}  // namespace

TEST(WeightedRandomSelectorTest, PickBoundariesWalkTheEnabledGroupsInOrder) {
    WeightedRandomSelector selector = Selector({{"Blue", 50}, {"Off", 80}, {"Gift", 50}});
    selector.enable_item("Off", false);
    EXPECT_EQ(selector.TotalAdjustedWeight(), 100.0f);
    // A group owns the range up to and including its running sum: Blue from 0 to 50, Gift above 50
    // up to 100, while the disabled 80 counts for nothing. Passing false leaves the weights alone,
    // so these probes see the same table.
    EXPECT_EQ(selector.choose_item_at(0.0f, false), "Blue");
    EXPECT_EQ(selector.choose_item_at(50.0f, false), "Blue");
    EXPECT_EQ(selector.choose_item_at(50.001f, false), "Gift");
    EXPECT_EQ(selector.choose_item_at(100.0f, false), "Gift");
    EXPECT_EQ(selector.choose_item_at(100.01f, false), std::nullopt);  // rounding past the end

    WeightedRandomSelector zeros = Selector({{"A", 0}, {"B", 0}});
    zeros.enable_item("A", false);
    EXPECT_EQ(zeros.choose_item_at(0.0f, false), "B");  // all zero: the first enabled group
    zeros.enable_item("B", false);
    EXPECT_EQ(zeros.choose_item_at(0.0f, false), std::nullopt);

    // The multiplier counts in the pick only.
    WeightedRandomSelector xp = Selector({{"XP", 50}, {"Gift", 50}});
    xp.set_bonus_multiplier("XP", 3.0f);
    // XP counts 50 * 3 = 150 beside Gift's 50. The pick at 150 passes true and halves the stored
    // 50 to 25, not the multiplied value. XP then covers 25 * 3 = 75, and the next probe just
    // above that falls to Gift.
    EXPECT_EQ(xp.TotalAdjustedWeight(), 200.0f);
    EXPECT_EQ(xp.choose_item_at(150.0f, true), "XP");
    EXPECT_EQ(WeightOf(xp, "XP"), 25.0f);
    EXPECT_EQ(xp.choose_item_at(75.001f, true), "Gift");  // XP now counts 75
    EXPECT_FLOAT_EQ(WeightOf(xp, "XP"), 5.0f + 25.0f * 1.1f);

    // Unknown and empty names are ignored.
    xp.add_item("", 1, 1, true, 1);
    xp.add_item("XP", 1, 1, true, 1);
    xp.enable_item("Nope", true);
    EXPECT_EQ(xp.WeightTable().size(), 2u);
}

TEST(WeightedRandomSelectorTest, ChosenWeightHalvesOthersGrowToTheirCeiling) {
    WeightedRandomSelector selector = Selector({{"Blue", 50}, {"Gift", 50}, {"Slots", 480}});
    selector.enable_item("Slots", true);
    selector.update_weights("Blue");
    EXPECT_EQ(WeightOf(selector, "Blue"), 25.0f);
    EXPECT_EQ(WeightOf(selector, "Gift"), 60.0f);
    EXPECT_EQ(WeightOf(selector, "Slots"), 500.0f);  // min(500, 5 + 480 * 1.1)
    // Blue grows back from 25 to 5 + 27.5 = 32.5, while Gift halves from 60 to 30.
    selector.update_weights("Gift");
    EXPECT_FLOAT_EQ(WeightOf(selector, "Blue"), 32.5f);
    EXPECT_EQ(WeightOf(selector, "Gift"), 30.0f);
    selector.enable_item("Blue", false);
    selector.update_weights("Gift");
    EXPECT_FLOAT_EQ(WeightOf(selector, "Blue"), 32.5f);  // disabled groups keep their weight

    WeightedRandomSelector flat(0.0f, 0.1f, 5.0f);
    flat.add_item("Blue", 50, 500, true, 1);
    flat.update_weights("Blue");
    EXPECT_EQ(WeightOf(flat, "Blue"), 50.0f);  // a factor of 0 leaves the chosen weight alone
}

TEST(WeightedRandomSelectorTest, WallPickCapsEveryEnabledGroupUnderTheWallRule) {
    FreshSaveRecord save;
    ScopedAB rules(ABVariables::GAME_BALANCE_COIN_WALL_RULES, true);
    // The wall rule needs both the A/B variable and at least 1000000 of this currency; the second
    // half of the test takes away one unit to show the limit.
    PlayerStats::SetAmount(PlayerResourceType::PrimaryCurrency, 1000000);
    WeightedRandomSelector selector = Selector({{"Wall", 80}, {"Gift", 120}, {"Blue", 40}});
    selector.update_weights("Gift");  // another pick leaves the wall free to grow
    EXPECT_FLOAT_EQ(WeightOf(selector, "Wall"), 93.0f);
    // Halving and growth come first, then the cap of 50: Wall at 93 / 2 = 46.5 stays below it,
    // while Gift at 60 * 1.1 + 5 = 71 and Blue at 49 * 1.1 + 5 = 58.9 are cut to 50.
    selector.update_weights("Wall");
    // The cap after a wall pick applies to every enabled group (the Wall initial weight is 50).
    EXPECT_EQ(WeightOf(selector, "Wall"), 46.5f);
    EXPECT_EQ(WeightOf(selector, "Gift"), 50.0f);
    EXPECT_EQ(WeightOf(selector, "Blue"), 50.0f);

    PlayerStats::SetAmount(PlayerResourceType::PrimaryCurrency, 999999);
    WeightedRandomSelector below = Selector({{"Wall", 80}, {"Gift", 120}});
    below.update_weights("Wall");
    // Without the cap Gift grows freely: 120 * 1.1 + 5 = 137.
    EXPECT_EQ(WeightOf(below, "Gift"), 137.0f);
}

TEST(WeightedRandomSelectorTest, LoadStateResetsOnceAndCapsOnlyTheWall) {
    FreshSaveRecord save;
    const std::string prefix = "Machine.Tolvane.CoinSelector";
    auto& record = *SavedDataManager::playerSave();
    WeightedRandomSelector first = Selector({});
    first.init_default_weights({"Blue", "Dollar", "Wall"}, "CoinWeights");
    EXPECT_EQ(WeightOf(first, "Dollar"), 25.0f);
    EXPECT_FALSE(first.find("Blue")->Enabled);
    // A key is the prefix, the group and the field joined by dots. The values are written by hand,
    // as an earlier session would have left them.
    record.set_float(prefix + ".Blue.weight", 300.0f);
    record.set_bool(prefix + ".Blue.enabled", true);
    record.set_float(prefix + ".Wall.bonus_multiplier", 2.0f);
    first.load_state(prefix);
    // The one-time reset: weights to the initial values, flags and multipliers as saved.
    EXPECT_EQ(WeightOf(first, "Blue"), 50.0f);
    EXPECT_TRUE(first.find("Blue")->Enabled);
    EXPECT_EQ(first.find("Wall")->BonusMultiplier, 2.0f);
    EXPECT_TRUE(record.get_bool(WeightedRandomSelector::RESET_KEY, false));

    ScopedAB rules(ABVariables::GAME_BALANCE_COIN_WALL_RULES, true);
    PlayerStats::SetAmount(PlayerResourceType::PrimaryCurrency, 2000000);
    record.set_float(prefix + ".Wall.weight", 400.0f);
    WeightedRandomSelector second = Selector({});
    second.init_default_weights({"Blue", "Wall"}, "CoinWeights");
    // The first load reset only the weights in its selector and set the reset key. The record
    // still holds 300 for Blue, so this load takes it as it is, while the wall rule lowers Wall
    // from 400 to 50.
    second.load_state(prefix);
    EXPECT_EQ(WeightOf(second, "Blue"), 300.0f);  // no second reset
    EXPECT_EQ(WeightOf(second, "Wall"), 50.0f);   // only the wall is capped here

    second.save_state(prefix);
    EXPECT_EQ(record.get_float("Machine.Tolvane.CoinSelector.Wall.weight", 0.0f), 50.0f);
}

TEST(WeightedRandomSelectorTest, SeededStreamGivesTheSameSequenceAndEveryGroupComesUp) {
    auto run = [](uint32_t seed) {
        // The generator and the selector are new in each run, so the seed alone decides the
        // sequence.
        engine::Random random(seed);
        WeightedRandomSelector selector = Selector({{"Blue", 50}, {"Gift", 50}, {"Red", 50}, {"Wall", 50}});
        std::vector<std::string> picks;
        for (int i = 0; i < 40; ++i)
            picks.push_back(selector.choose_item(true, random).value_or("none"));
        return picks;
    };
    const auto a = run(7);
    EXPECT_EQ(a, run(7));
    for (const char* group : {"Blue", "Gift", "Red", "Wall"}) {
        // The rubber band: no group waits long, none repeats endlessly.
        EXPECT_NE(std::find(a.begin(), a.end(), group), a.end()) << group;
    }
    int longest_run = 1, current = 1;
    for (size_t i = 1; i < a.size(); ++i) {
        current = a[i] == a[i - 1] ? current + 1 : 1;
        longest_run = std::max(longest_run, current);
    }
    // After one pick from equal weights a group counts 25 against 60 for each of the other three,
    // so its chance to repeat falls from 1 in 4 to 25 / 205, about 12 percent. Repeats stay
    // possible, so the limit of 3 holds for this seed and not for every one.
    EXPECT_LE(longest_run, 3);
}

TEST(FTUESpawnManagerTest, ListsAreServedInOrderAndTheIndicesSurviveARestart) {
    FreshSaveRecord save;
    engine::Engine engine;
    auto coin_template = engine::GameObject::CreateTemplate("Gift");
    coin_template->AddComponent<ItemCollectable>()->SetItemCollectableID({"Coin", "Gift", ""});
    auto make = [&] {
        auto* manager = engine.scene().CreateGameObject("FTUE")->AddComponent<FTUESpawnManager>();
        // The list is set before Initialize, which also takes up the saved index. The middle entry
        // has no template, to show that it is still served in its turn.
        manager->m_coin_list = {
            {coin_template.get(), {0, 0.0913f, -1}}, {nullptr, {}}, {coin_template.get(), {}}};
        manager->Initialize();
        return manager;
    };
    FTUESpawnManager* manager = make();
    // Asking for the name does not use up the entry. The three parts of the ID are joined by dots,
    // so the empty last part leaves a trailing dot.
    EXPECT_EQ(manager->NextCoinName(), "Coin.Gift.");
    EXPECT_EQ(manager->CurrentCoinIndex(), 0);
    const FTUECoinSpawn* first = manager->get_next_coin();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Coin(), coin_template.get());
    EXPECT_EQ(first->SpawnPoint().z, -1.0f);
    const FTUECoinSpawn* second = manager->get_next_coin();  // a missing template consumes its index
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Coin(), nullptr);
    EXPECT_EQ(manager->CurrentCoinIndex(), 2);
    EXPECT_EQ(manager->get_next_prize(), nullptr);
    // The index reaches the save record through this event, so it has to be raised before the
    // manager is destroyed for the next one to start at 2.
    AppMain::on_before_save_event.Raise();
    EXPECT_EQ(SavedDataManager::playerSave()->get_int(FTUESpawnManager::COIN_INDEX_KEY, -1), 2);

    engine::Object::DestroyImmediate(manager->gameObject());
    FTUESpawnManager* restarted = make();
    EXPECT_EQ(restarted->CurrentCoinIndex(), 2);
    EXPECT_NE(restarted->get_next_coin(), nullptr);
    EXPECT_EQ(restarted->get_next_coin(), nullptr);  // the fourth falls back to the normal choice
    // The index stops at the list's length of 3; a request past the end does not move it.
    EXPECT_EQ(restarted->CurrentCoinIndex(), 3);
    EXPECT_EQ(restarted->NextCoinName(), FTUESpawnManager::NORMAL_SPAWN);
    engine::Object::DestroyImmediate(restarted->gameObject());
    // The event is static, so a listener left on it would still be there for the next test.
    AppMain::on_before_save_event.Clear();
}

TEST(FeaturePrerequisiteTest, AnUnmetPrerequisiteForTheCurrentMachineExcludesTheTemplate) {
    auto object = engine::GameObject::CreateTemplate("Wall");
    EXPECT_TRUE(FeaturePrerequisite::are_feature_prerequisites_met(nullptr));
    EXPECT_TRUE(FeaturePrerequisite::are_feature_prerequisites_met(object.get()));
    auto* other_machine = object->AddComponent<FeaturePrerequisite>();
    other_machine->m_affected_machines = {MachineNames::Gloamer};
    EXPECT_TRUE(FeaturePrerequisite::are_feature_prerequisites_met(object.get()));  // applies elsewhere
    // With no machines listed it applies to every machine, so being unmet it blocks the template
    // at once.
    auto* every_machine = object->AddComponent<FeaturePrerequisite>();
    EXPECT_FALSE(FeaturePrerequisite::are_feature_prerequisites_met(object.get()));
    every_machine->set_IsMet(true);
    EXPECT_TRUE(FeaturePrerequisite::are_feature_prerequisites_met(object.get()));

    auto* lock = object->AddComponent<FeatureLock>();
    std::vector<bool> changes;
    lock->on_feature_lock_change_event.Add([&](bool locked) { changes.push_back(locked); });
    EXPECT_TRUE(FeatureLock::is_feature_locked(object.get()));
    // Unlocking is stricter than the check above: it also asks the prerequisite meant for another
    // machine, which are_feature_prerequisites_met passes over.
    FeaturePrerequisite::unlock_feature_if_all_prerequisites_met(object.get());  // one is still unmet
    EXPECT_TRUE(lock->IsLocked());
    other_machine->set_IsMet(true);
    FeaturePrerequisite::unlock_feature_if_all_prerequisites_met(object.get());
    EXPECT_FALSE(lock->IsLocked());
    // Setting the value it already has raises no event, so the list holds only the one false from
    // the unlock.
    lock->set_IsLocked(false);
    EXPECT_EQ(changes, (std::vector<bool>{false}));
}
