// Coins turned into special coins in place, the bonus meter's batches, and the three-step special
// spawn cycle over a scripted first session and over rubber-banded draws, in the whole game headless.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/gui/GUIManager.h"
#include "app/tutorials/TutorialManager.h"
#include "data/config/ABVariables.h"
#include "data/progression/Progression.h"
#include "data/save/PlayerSave.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "machine/coins/CoinManager.h"
#include "machine/converter/CoinConverter.h"
#include "machine/core/MachineOriginal.h"
#include "machine/special/CoinBonusSystem.h"
#include "machine/special/FTUESpawnManager.h"
#include "rewards/boosts/TimedBoostBonusMode.h"
#include "tests/support/MachineGame.h"
#include "tests/support/UpgradeOverride.h"

namespace {

/// The game on a new save with an empty board, plain coins laid out by hand.
class SpecialSpawnTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        Clear();
        machine = dynamic_cast<MachineOriginal*>(game.machine());
        ASSERT_NE(machine, nullptr);
    }

    /// Empties the board without the special-coin guarantee stepping in while it empties.
    void Clear() {
        MachineManager::set_IsMachineLoaded(false);
        game.ClearField();
        MachineManager::set_IsMachineLoaded(true);
    }
    /// Runs `seconds` of game time (the game runs at a time scale of 0.9).
    void GameSeconds(double seconds) { game.RunSeconds(seconds / engine::Time::timeScale()); }

    Coin* Basic(const engine::Vector3& at) {
        return Coin::spawn(machine->get_default_coin_template(), at, engine::Quaternion::identity(),
                           CoinSpawnType::Normal, false, true);
    }
    /// A grid of plain coins over the front area, `n` of them.
    void LayOut(int n) {
        for (int i = 0; i < n; ++i)
            Basic(
                {-0.6f + 0.3f * static_cast<float>(i % 5), 0.05f, -1.8f + 0.3f * static_cast<float>(i / 5)});
    }
    std::map<std::string, int> Groups() {
        std::map<std::string, int> groups;
        for (Coin* coin : game.Coins())
            ++groups[coin->GroupId()];
        return groups;
    }
    int Specials() {
        int n = 0;
        for (const auto& [group, count] : Groups())
            if (group != "Basic")
                n += count;
        return n;
    }
    int DropCounter() { return SavedDataManager::playerSave()->record().specialdropcounter(); }
    const engine::GameObject* Template(const char* group) {
        const Coin* coin = machine->get_coin_template_from_type(group, "");
        return coin ? coin->gameObject() : nullptr;
    }

    MachineGame game{11};
    MachineOriginal* machine = nullptr;
};

}  // namespace

TEST_F(SpecialSpawnTest, ConversionInPlaceKeepsPoseVelocityAndTheCoinCount) {
    LayOut(3);
    Coin* old = game.Coins()[1];
    old->Body()->set_velocity({0.1f, 0.0f, -0.2f});
    const engine::Vector3 at = old->transform()->position();
    const engine::Quaternion turn = old->transform()->rotation();
    int raised = 0;
    CoinConverter::on_special_coin_spawned_event.Add(
        [&](std::string type, std::string group, CoinSpawnType spawn) {
            ++raised;
            // Announced after the new coin is on the field and the old one gone.
            EXPECT_FALSE(game.storage()->IsListed(old));
            EXPECT_EQ(group, "Silver");
            EXPECT_EQ(type, "Silver");
            EXPECT_EQ(spawn, CoinSpawnType::SilverBonus);
        });
    Coin* made =
        CoinConverter::convert_coin_to_special(old, Template("Silver"), CoinSpawnType::SilverBonus, -1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(made->GroupId(), "Silver");
    EXPECT_LT(engine::Vector3::Distance(made->transform()->position(), at), 1e-5f);
    EXPECT_LT(engine::Quaternion::Angle(made->transform()->rotation(), turn), 0.01f);
    EXPECT_LT(engine::Vector3::Distance(made->Body()->velocity(), {0.1f, 0.0f, -0.2f}), 1e-5f);
    EXPECT_FALSE(old->gameObject()->activeSelf());
    EXPECT_EQ(game.storage()->count_items("Coin"), 3);
    EXPECT_EQ(game.storage()->NumCoinsOnBoard(), 3);
    game.RunFrames(5);
    EXPECT_EQ(game.Coins().size(), 3u);

    // A missing template leaves the coin as it is and announces nothing.
    Coin* kept = game.Coins()[0];
    EXPECT_EQ(CoinConverter::convert_coin_to_special(kept, nullptr, CoinSpawnType::Normal, -1), kept);
    EXPECT_EQ(raised, 1);
    // A template that yields no coin: a failure, and the old coin stays on the field untouched.
    engine::GameObject* no_coin = game.scene().CreateGameObject("NotACoin");
    EXPECT_EQ(CoinConverter::convert_coin_to_special(kept, no_coin, CoinSpawnType::Normal, -1), nullptr);
    EXPECT_TRUE(game.storage()->IsListed(kept));
    EXPECT_TRUE(kept->gameObject()->activeSelf());
    EXPECT_EQ(game.storage()->NumCoinsOnBoard(), 3);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(CoinConverter::convert_coin_to_special(nullptr, Template("Silver"), CoinSpawnType::Normal, -1),
              nullptr);
}

TEST_F(SpecialSpawnTest, TheCoinToConvertIsRandomAwayFromTheEdgesOrNearestAPoint) {
    // Below the coin threshold: a random basic coin; coins on the edges are walked past by index.
    MachineGame::SetWallet(999999);
    Basic({0.8f, 0.05f, -1.0f});
    EXPECT_EQ(CoinConverter::get_random_coin_to_convert(), nullptr);  // the walk comes back to it
    EXPECT_EQ(CoinConverter::find_coin_not_on_edge(0, 1), nullptr);
    Basic({-0.9f, 0.05f, -1.0f});
    Basic({0.75f, 0.05f, -1.4f});  // on the band's edge counts as inside
    Coin::spawn(Template("Gift"), {0.2f, 0.05f, -0.6f}, engine::Quaternion::identity(), CoinSpawnType::Normal,
                false);  // not a basic coin
    for (int i = 0; i < 20; ++i) {
        Coin* chosen = CoinConverter::get_random_coin_to_convert();
        ASSERT_NE(chosen, nullptr);
        EXPECT_FLOAT_EQ(chosen->transform()->position().x, 0.75f);
    }
    EXPECT_EQ(CoinConverter::find_coin_not_on_edge(0, 3)->transform()->position().x, 0.75f);

    // 25 basic coins all beyond the band: the walk gives up after 20.
    Clear();
    for (int i = 0; i < 25; ++i)
        Basic({i % 2 ? 0.9f : -0.9f, 0.05f, -2.0f + 0.1f * static_cast<float>(i)});
    EXPECT_EQ(CoinConverter::get_random_coin_to_convert(), nullptr);
    EXPECT_EQ(
        CoinConverter::convert_random_coin_to_specific_special(Template("Silver"), CoinSpawnType::Normal),
        nullptr);
    EXPECT_EQ(Specials(), 0);
    EXPECT_EQ(game.storage()->NumCoinsOnBoard(), 25);

    // From the threshold on: the basic coin nearest a random point of the front area; ties go to the
    // earlier coin of the field.
    Clear();
    MachineGame::SetWallet(1000000);
    Coin* first = Basic({0.0f, 0.05f, -1.0f});
    Basic({0.0f, 0.05f, -1.0f});
    EXPECT_EQ(CoinConverter::get_closest_coin_to_point({0.0f, 0.0f, -1.0f}), first);
    Coin* far = Basic({0.0f, 0.05f, 5.0f});
    EXPECT_EQ(CoinConverter::get_closest_coin_to_point({0.0f, 0.0f, 4.9f}), far);
    EXPECT_NE(CoinConverter::get_random_coin_to_convert(), far);  // the point lies in z -2..0
    EXPECT_EQ(CoinConverter::get_closest_coin_to_point({0.0f, 0.0f, 20000.0f}), nullptr);
}

TEST_F(SpecialSpawnTest, ListenersMayConvertFromInsideTheConversionEvent) {
    LayOut(12);
    // A listener that converts again on every conversion: the nesting is bounded and every coin it
    // touched is still counted once.
    int heard = 0;
    CoinConverter::on_special_coin_spawned_event.Add([&](std::string, std::string, CoinSpawnType) {
        ++heard;
        CoinConverter::convert_random_coin_to_specific_special(Template("Silver"), CoinSpawnType::Normal);
    });
    engine::LogCapture log;
    Coin* made =
        CoinConverter::convert_random_coin_to_specific_special(Template("Gift"), CoinSpawnType::Normal);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GroupId(), "Gift");
    EXPECT_GE(heard, 2);
    EXPECT_LE(heard, CoinConverter::MAX_NESTED_CONVERSIONS + 1);
    EXPECT_EQ(game.storage()->NumCoinsOnBoard(), 12);
    EXPECT_EQ(static_cast<int>(game.Coins().size()), 12);
    EXPECT_EQ(Specials(), heard);
}

TEST_F(SpecialSpawnTest, PremiumCoinComesAtItsCooldownAndItsRequestNeverSticks) {
    LayOut(6);
    const int needed = std::max(1, static_cast<int>(Progression::Instance()->GetUpgradePropertyByType(
                                       UpgradeType::PremiumCoinAppearMoreOften)));
    machine->set_PremiumCoinCooldown(needed - 1);
    // One more conversion reaches the cooldown: a premium coin follows at once, inside the event.
    ASSERT_NE(CoinConverter::convert_random_coin_to_specific_special(Template("Gift"), CoinSpawnType::Normal),
              nullptr);
    EXPECT_EQ(Groups()["Dollar"], 1);
    EXPECT_EQ(machine->PremiumCoinCooldown(), 0);
    EXPECT_FALSE(machine->spawnPremiumCurrencyInProgress);
    EXPECT_EQ(SavedDataManager::playerSave()->record().premiumcoincooldown(), 0);

    // The premium request finds no plain coin left: it ends anyway, so later conversions still count.
    Clear();
    Coin* last = Basic({0.0f, 0.05f, -1.0f});
    machine->set_PremiumCoinCooldown(needed - 1);
    ASSERT_NE(CoinConverter::convert_coin_to_special(last, Template("Gift"), CoinSpawnType::Normal, -1),
              nullptr);
    EXPECT_FALSE(machine->spawnPremiumCurrencyInProgress);
    EXPECT_EQ(machine->PremiumCoinCooldown(), needed);
    Basic({0.0f, 0.05f, -1.0f});
    Basic({0.1f, 0.05f, -1.3f});
    ASSERT_NE(CoinConverter::convert_random_coin_to_specific_special(Template("Gift"), CoinSpawnType::Normal),
              nullptr);
    EXPECT_EQ(Groups()["Dollar"], 1);
    EXPECT_EQ(machine->PremiumCoinCooldown(), 0);
}

TEST(CoinBonusPointsTest, BatchPointsFollowTheIncrementTables) {
    struct Row {
        int batch;
        int plain, ride_piece;
    };
    const std::vector<Row> rows = {{0, 0, 0},   {1, 11, 7},  {2, 23, 16}, {3, 36, 25}, {4, 50, 35},
                                   {5, 65, 45}, {6, 81, 56}, {9, 81, 56}, {-2, 0, 0}};
    for (const Row& row : rows) {
        EXPECT_EQ(CoinBonusSystem::BatchPoints(row.batch, false, 1.0f), row.plain) << row.batch;
        EXPECT_EQ(CoinBonusSystem::BatchPoints(row.batch, true, 1.0f), row.ride_piece) << row.batch;
    }
    // Bonus mode at 1.5 rounds halves to even.
    EXPECT_EQ(CoinBonusSystem::BatchPoints(1, false, 1.5f), 16);
    EXPECT_EQ(CoinBonusSystem::BatchPoints(2, false, 1.5f), 34);
    EXPECT_EQ(CoinBonusSystem::BatchPoints(5, false, 1.5f), 98);
    // A requirement below 1 never divides by zero nor fires on every batch.
    EXPECT_EQ(CoinBonusSystem::RequirementFromFrequency(0.0f), 1);
    EXPECT_EQ(CoinBonusSystem::RequirementFromFrequency(0.7f), 1);
    EXPECT_EQ(CoinBonusSystem::RequirementFromFrequency(-5.0f), 1);
    EXPECT_EQ(CoinBonusSystem::RequirementFromFrequency(std::nanf("")), 1);
    EXPECT_EQ(CoinBonusSystem::RequirementFromFrequency(60.9f), 60);
}

TEST_F(SpecialSpawnTest, QuickBatchesFillTheMeterAndTheRequirementAsksForASpecialSpawn) {
    ASSERT_EQ(GUIManager::CurrentGUIMode(), GUIMode::Main);
    // No prompt may stop the clock while the batches run.
    TutorialManager::TutorialsEnabled = false;
    CoinBonusSystem* meter = CoinBonusSystem::Instance();
    ASSERT_NE(meter, nullptr);
    // After the first prize the requirement is the upgrade's value; pinned at the first prize's 40 so
    // that single batches cross it.
    test_support::OverrideUpgrade(UpgradeType::SpecialCoinAppearFrequency, 40.0f);
    LayOut(10);
    std::vector<int> multicoin;
    int silver = 0, attack = 0, specials = 0;
    CoinBonusSystem::on_multicoin_bonus_event.Add([&](int n) { multicoin.push_back(n); });
    CoinBonusSystem::on_silver_bonus_event.Add([&] { ++silver; });
    CoinBonusSystem::OnCoinAttackEvent.Add([&] { ++attack; });
    CoinBonusSystem::on_spawn_special_event.Add([&] { ++specials; });
    Coin* coin = game.Coins()[0];
    auto collect = [&] { CoinManager::on_coin_collected_event.Raise(coin, 1, false); };

    // Coins 0.9 s apart keep one batch open; it closes on the first frame more than 1 s after the last.
    collect();
    GameSeconds(0.9);
    collect();
    GameSeconds(0.95);
    EXPECT_EQ(meter->CoinsInOpenBatch(), 2);
    EXPECT_EQ(meter->BonusCounter(), 0);
    GameSeconds(0.1);
    EXPECT_EQ(meter->CoinsInOpenBatch(), 0);
    EXPECT_EQ(meter->BonusCounter(), 23);
    EXPECT_EQ(multicoin, (std::vector<int>{2}));
    EXPECT_EQ(SavedDataManager::playerSave()->record().bonuscounter(), 23);

    // Another batch of 2 passes 40 (before any prize): the meter empties, the surplus is lost, and one
    // special spawn comes: a new save starts at the cycle's prize step, which places the scripted first
    // prize instead of turning a coin.
    const int cycle_before = DropCounter();
    collect();
    collect();
    GameSeconds(1.2);
    EXPECT_EQ(specials, 1);
    EXPECT_EQ(meter->BonusCounter(), 0);
    EXPECT_EQ(DropCounter(), (cycle_before + 1) % 3);
    EXPECT_EQ(Specials(), 0);
    EXPECT_EQ(game.storage()->count_items("Prize"), 1);

    // A batch of four: 50 points, silver bonus and coin attack.
    for (int i = 0; i < 4; ++i)
        collect();
    GameSeconds(1.2);
    EXPECT_EQ(silver, 1);
    EXPECT_EQ(attack, 1);
    EXPECT_EQ(specials, 2);

    // With a ride piece on the board a batch of three adds 25.
    game.storage()->set_IsRidePieceOnBoard(true);
    for (int i = 0; i < 3; ++i)
        collect();
    GameSeconds(1.2);
    EXPECT_EQ(meter->BonusCounter(), 25);
    game.storage()->set_IsRidePieceOnBoard(false);

    // Bonus mode: 1.5 times the points, rounded half to even.
    auto* boost = game.scene().CreateGameObject("BonusMode")->AddComponent<TimedBoostBonusMode>();
    boost->m_factor_special_points = 1.5f;
    boost->add_seconds(60.0f);
    boost->update_is_active();
    CoinBonusSystem::s_timed_boost_bonus_mode = boost;
    meter->set_BonusCounter(0);
    collect();
    GameSeconds(1.2);
    EXPECT_EQ(meter->BonusCounter(), 16);
    collect();
    collect();
    GameSeconds(1.2);
    EXPECT_EQ(meter->BonusCounter(), 0);  // 16 + 34 reached the requirement
    EXPECT_EQ(specials, 3);
}

TEST_F(SpecialSpawnTest, AScriptedFirstSessionFollowsItsScriptThroughTheThreeStepCycle) {
    FTUESpawnManager* script = FTUESpawnManager::Instance();
    ASSERT_NE(script, nullptr);
    ASSERT_EQ(script->m_coin_list.size(), 3u);
    LayOut(20);
    // A new save starts at the prize step: the first one places the scripted first prize, the next the
    // field's pick; the other steps convert coins by the script.
    EXPECT_EQ(DropCounter(), 2);
    std::vector<std::string> spawned;
    std::vector<int> counters;
    CoinConverter::on_special_coin_spawned_event.Add(
        [&](std::string, std::string group, CoinSpawnType) { spawned.push_back(group); });
    for (int i = 0; i < 6; ++i) {
        machine->spawn_special();
        counters.push_back(DropCounter());
    }
    EXPECT_EQ(counters, (std::vector<int>{0, 1, 2, 0, 1, 2}));
    ASSERT_EQ(game.storage()->count_items("Prize"), 2);
    EXPECT_EQ(game.storage()->get_item_by_index(0, "Prize")->DataID(), "2055");
    ASSERT_GE(spawned.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(spawned.begin(), spawned.begin() + 3),
              (std::vector<std::string>{"Blue", "Gift", "Wall"}));
    EXPECT_EQ(script->CurrentCoinIndex(), 3);
    // Each scripted coin replaced the plain coin nearest its point, and carries its place in the script.
    for (Coin* coin : game.Coins())
        if (coin->SpawnType() == CoinSpawnType::FTUE) {
            const int index = coin->FTUEIndex();
            ASSERT_GE(index, 0);
            EXPECT_LT(engine::Vector3::Distance(coin->transform()->position(),
                                                script->m_coin_list[index].SpawnPoint()),
                      0.45f);
        }
    // The script's place survives a restart.
    game.Restart();
    EXPECT_EQ(FTUESpawnManager::Instance()->CurrentCoinIndex(), 3);
}

TEST_F(SpecialSpawnTest, RubberBandedDrawsWithASeededStreamRepeatAndVaryTheGroups) {
    machine->set_SpecialCoinRubberBandingEnabled(true);
    ASSERT_NE(machine->RandomCoinSelector(), nullptr);
    // The script is already served.
    FTUESpawnManager* script = FTUESpawnManager::Instance();
    while (script->get_next_coin()) {
    }
    auto draw = [&](uint32_t seed) {
        engine::Random::Default().InitState(seed);
        std::vector<std::string> groups;
        for (int i = 0; i < 12; ++i) {
            const Coin* chosen = machine->get_random_special_coin_template(false);
            groups.push_back(chosen ? chosen->GroupId() : "none");
        }
        return groups;
    };
    EXPECT_EQ(draw(5), draw(5));

    LayOut(25);
    engine::Random::Default().InitState(9);
    std::map<std::string, int> made;
    CoinConverter::on_special_coin_spawned_event.Add(
        [&](std::string, std::string group, CoinSpawnType) { ++made[group]; });
    // Fourteen spawns: every third (from the first) places a prize, the other nine convert coins.
    for (int i = 0; i < 14; ++i) {
        machine->spawn_special();
        // Collected at once: the field never holds more specials than the allowance.
        Clear();
        LayOut(25);
    }
    int total = 0;
    for (const auto& [group, n] : made) {
        total += n;
        EXPECT_LE(n, 5) << group;  // the rubber band spreads the picks
    }
    EXPECT_GE(total, 9);
    EXPECT_GE(made.size(), 3u);
}

TEST_F(SpecialSpawnTest, ACycleStepWithoutATemplateAdvancesAndSaysSo) {
    // More than 60 coins and no red one ask for the reward giant; without that template nothing is
    // converted, the display is left alone and the cycle still moves on.
    LayOut(61);
    machine->m_reward_giant_template = nullptr;
    machine->BuildCoinList();
    FTUESpawnManager* script = FTUESpawnManager::Instance();
    while (script->get_next_coin()) {
    }
    SavedDataManager::playerSave()->record().set_specialdropcounter(0);
    engine::LogCapture log;
    machine->spawn_special();
    EXPECT_EQ(DropCounter(), 1);
    EXPECT_EQ(Specials(), 0);
    EXPECT_TRUE(log.Contains("no coin template"));
}
