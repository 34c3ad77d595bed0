/*
 * Plays the life of a coin tower in the loaded game: request, rise, standing, collapse, delayed
 * payout and the next queued tower. The fixture puts the tower alone on a board, moves it by hand
 * into the collapse zone and records payouts and replaced coins through the creator's hooks. Tests
 * build on RaiseTower followed by PushIntoCollapseZone, in that order, since the second needs a
 * standing tower. Saves and restarts are placed at different points of this cycle to check what is
 * kept. A parameterised suite at the end covers the rule that brings a tower coin.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UILabel.h"
#include "hud/page/PopupNumber.h"
#include "machine/coins/Coin.h"
#include "machine/coins/CoinManager.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/field/ItemLayers.h"
#include "machine/field/ItemStorage.h"
#include "machine/tower/CoinTowerCreator.h"
#include "machine/tower/CoinTowerDoor.h"
#include "machine/tower/CoinTowerLayers.h"
#include "tests/support/GameHarness.h"

namespace {

using State = CoinTowerCreator::CoinTowerState;

/// The whole game loaded with its machine, the tower creator and the door.
class CoinTowerTest : public ::testing::Test {
protected:
    // The creator and door exist once the game has loaded, so loading comes first. The board is
    // laid before the field is cleared, and the hooks go in last, so both counters start from an
    // empty field.
    void SetUp() override {
        game.Start();
        game.RunUntilLoaded();
        ASSERT_NE(creator(), nullptr);
        ASSERT_NE(door(), nullptr);
        AddBoard();
        ClearField();
        // Counts replacements instead of spawning coins, which keeps the field empty. A test that
        // needs real coins sets this hook back to null.
        creator()->spawnReplacementCoin = [this](engine::Vector3, engine::Quaternion) { ++replaced; };
        CoinTowerCreator::on_coin_tower_collected_event.Add([this](int coins) { paid.push_back(coins); });
    }
    // The event is static and its handler captures this fixture, so a handler left behind would
    // reach into a destroyed object in the next test.
    void TearDown() override { CoinTowerCreator::on_coin_tower_collected_event.Clear(); }

    /// A board with its front edge where the machine's is, so the test does not depend on the
    /// machine's own floor.
    void AddBoard() {
        engine::GameObject* board = game.engine().scene().CreateGameObject("Test board");
        // The box is centred at y -0.1 and 0.2 high, so its top lies at y 0. Along z it reaches
        // from -0.05 - 2.35 = -2.4 to -0.05 + 2.35 = 2.3.
        board->transform()->set_position({0.0f, -0.1f, -0.05f});
        board->AddComponent<engine::BoxCollider>()->set_size({2.0f, 0.2f, 4.7f});
    }
    /// The tower alone on the field: the starting board's coins would meet it. The special-coin
    /// guarantee is held off meanwhile, or a special coin would take the last one's place.
    static void ClearField() {
        MachineManager::set_IsMachineLoaded(false);
        ItemStorage::Instance()->discard_all_items();
        MachineManager::set_IsMachineLoaded(true);
    }
    static CoinTowerCreator* creator() { return CoinTowerCreator::Instance(); }
    static CoinTowerDoor* door() { return CoinTowerDoor::OfMachine(MachineManager::CurrentMachine()); }
    // Null when the creator holds no tower object. The object outlives a payout in an inactive
    // state, so a non-null result does not mean that a tower stands.
    static engine::Transform* tower() {
        engine::GameObject* object = creator()->CurrentTowerObject();
        return object ? object->transform() : nullptr;
    }
    // Needs a current tower object, as the transform is used without a check.
    static engine::Rigidbody* towerBody() { return tower()->GetComponent<engine::Rigidbody>(); }
    /// A floating number showing `text`, or null.
    const PopupNumber* FloatingNumber(const std::string& text) {
        // Numbers that have stopped floating, or that have no label, are passed over. The text
        // must match exactly, sign included, as in "+42".
        for (const PopupNumber* number : game.engine().scene().FindObjectsOfType<PopupNumber>())
            if (number->IsFloating() && number->label && number->label.get()->text() == text)
                return number;
        return nullptr;
    }
    // Collectables that are not coins drop out at the cast, and the remaining coins are matched by
    // their exact data id. The pointers belong to the field and hold only as long as the coins
    // stay on it.
    static std::vector<Coin*> CoinsOnField(const std::string& data_id) {
        std::vector<Coin*> coins;
        for (ItemCollectable* item : ItemStorage::Instance()->CollectablesOnField())
            if (auto* coin = dynamic_cast<Coin*>(item); coin && coin->DataID() == data_id)
                coins.push_back(coin);
        return coins;
    }

    /// Requests a tower and runs until it stands.
    void RaiseTower() {
        // The completion callback writes to this local by reference, so the loop keeps running
        // frames until it has fired. The limit of 600 frames is ten seconds at 60 frames a second
        // and keeps a tower that never stands from hanging the test.
        bool complete = false;
        ASSERT_TRUE(creator()->DisplayCoinTower([&] { complete = true; }));
        for (int i = 0; i < 600 && !complete; ++i)
            game.Frame();
        ASSERT_TRUE(complete);
        ASSERT_EQ(creator()->CurrentState(), State::Intact);
    }
    /// Puts the standing tower into the collapse zone and runs until it collapses (or `seconds` pass).
    void PushIntoCollapseZone(double seconds = 4.0) {
        // Moves the tower towards negative z and leaves the tipping and the trigger contact to the
        // frames that follow. The default 4 seconds allow 240 frames. Running out of frames is not
        // reported here, so callers assert the Collapse state themselves.
        tower()->set_position({0.0f, CoinTowerCreator::FINAL_Y_OFFSET, -1.7f});
        for (int i = 0; i < static_cast<int>(seconds * 60) && creator()->CurrentState() != State::Collapse;
             ++i)
            game.Frame();
    }

    // Kept for the whole test, restarts included; the creator, door and tower are looked up anew
    // through the helpers because a restart replaces them.
    GameHarness game;
    // Tower coins handed to the replacement hook, added up over the test.
    int replaced = 0;
    // One entry for each payout, holding its number of coins, so the size tells how often a payout
    // happened.
    std::vector<int> paid;
};

TEST_F(CoinTowerTest, RisesFromBelowTheFloorThroughTheOpenDoorAndStands) {
    ASSERT_TRUE(creator()->DisplayCoinTower());
    EXPECT_EQ(creator()->CurrentState(), State::Generating);
    EXPECT_TRUE(creator()->CurrentHasCoinTower());
    EXPECT_TRUE(door()->IsOpen());
    // No frame has run since the request, so this is the height at which the tower is built,
    // before it has moved.
    EXPECT_NEAR(tower()->position().y, CoinTowerCreator::BUILD_Y, 1e-4f);
    ASSERT_EQ(creator()->CoinList().size(), 100u);
    game.RunSeconds(0.5);
    EXPECT_TRUE(door()->IsDecorationOn()) << "the door's lights come on 0.4 s after it opens";
    EXPECT_GT(tower()->position().y, CoinTowerCreator::BUILD_Y);

    // With the half second above, 4.5 seconds have passed, which covers the whole rise.
    game.RunSeconds(4.0);
    EXPECT_EQ(creator()->CurrentState(), State::Intact);
    EXPECT_NEAR(tower()->position().x, 0.0f, 0.05f);
    EXPECT_NEAR(tower()->position().z, CoinTowerCreator::DOOR_Z_OFFSET, 0.1f);
    EXPECT_NEAR(tower()->position().y, CoinTowerCreator::FINAL_Y_OFFSET, 0.05f);
    // A standing tower is moved by the physics, so it can be pushed and tipped, while its coins
    // stay kinematic and follow it as children.
    EXPECT_FALSE(towerBody()->isKinematic());
    EXPECT_FALSE(door()->IsOpen());
    EXPECT_FALSE(door()->IsDecorationOn());
    // The coins stand in twenty layers of five as kinematic, collider-less children of the tower.
    const auto& coins = creator()->CoinList();
    for (size_t i = 0; i < coins.size(); ++i) {
        engine::Rigidbody* coin = coins[i].get();
        ASSERT_NE(coin, nullptr);
        EXPECT_TRUE(coin->isKinematic());
        EXPECT_EQ(coin->transform()->parent(), tower());
        // Integer division gives the layer: coins 0 to 4 lie in layer 0 at height 0, and coins 95
        // to 99 in layer 19 at 19 coin heights.
        const float layer_y = CoinTowerCreator::COIN_HEIGHT * static_cast<float>(i / 5);
        EXPECT_NEAR(coin->transform()->localPosition().y, layer_y, 1e-3f);
    }
}

// A request is accepted even when it cannot be served yet. It is counted in the saved preferences
// straight away and leaves the standing tower alone.
TEST_F(CoinTowerTest, ARequestWhileATowerStandsIsQueuedAndRisesAfterThePayout) {
    RaiseTower();
    EXPECT_TRUE(creator()->DisplayCoinTower());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CoinTowerCreator::PendingTowerCountSaveKey, 0), 1);
    EXPECT_EQ(creator()->CurrentState(), State::Intact);

    PushIntoCollapseZone();
    ASSERT_EQ(creator()->CurrentState(), State::Collapse);
    // Longer than the 1.5 s payout wait but shorter than a full rise, so the first tower has paid
    // and the queued one is still on its way up.
    game.RunSeconds(2.0);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(creator()->CurrentState(), State::Generating) << "the queued tower rises right after";
    EXPECT_EQ(creator()->PendingCoinTowerCount(), 0);
}

TEST_F(CoinTowerTest, TipsInTheCollapseZoneCollapsesOnTheTriggerAndPaysWhatLeftTheField) {
    RaiseTower();
    std::vector<int> tower_grants;
    // Filtering by currency and reason keeps out coins granted for other causes during the run, so
    // the list holds the tower's grants alone.
    auto key = PlayerStats::on_player_resource_changed_event.Add(
        [&](PlayerResourceType type, int delta, PlayerResourceChangeType reason) {
            if (type == PlayerResourceType::PrimaryCurrency && reason == PlayerResourceChangeType::CoinTower)
                tower_grants.push_back(delta);
        });
    PushIntoCollapseZone();
    ASSERT_EQ(creator()->CurrentState(), State::Collapse) << "the tipped tower hits the collapse trigger";
    // The tower coins now fly free.
    for (const auto& coin : creator()->CoinList())
        EXPECT_FALSE(coin.get()->isKinematic());
    // 1.2 s lies within the 1.5 s wait; the further 0.8 s makes 2.0 s and passes it, so the two
    // checks stand on either side of the payout.
    game.RunSeconds(1.2);
    EXPECT_TRUE(paid.empty()) << "the payout waits 1.5 s";
    game.RunSeconds(0.8);
    ASSERT_EQ(paid.size(), 1u);
    // The split depends on where the physics carries the coins, so the sum is checked: 60 paid
    // coins would require 40 replacements.
    EXPECT_EQ(paid[0] + replaced, 100) << "every coin is either paid or replaced by an ordinary coin";
    EXPECT_EQ(tower_grants, std::vector<int>{paid[0]}) << "the won coins are granted as coins";
    // The handler holds a reference to the local list and the event is static, so it must be
    // removed before the test returns.
    PlayerStats::on_player_resource_changed_event.Remove(key);
    EXPECT_EQ(creator()->CurrentState(), State::NoCoinTower);
    EXPECT_FALSE(creator()->CurrentTowerObject()->activeSelf())
        << "no invisible tower box stays on the field";
}

TEST_F(CoinTowerTest, TowerCoinsLeftInTheMachineBecomeOrdinaryCoinsAndThePayoutShowsItsNumber) {
    // Without the hook the creator spawns real coins in place of those left in the machine, which
    // this test then finds on the field.
    creator()->spawnReplacementCoin = nullptr;
    RaiseTower();
    PushIntoCollapseZone();
    ASSERT_EQ(creator()->CurrentState(), State::Collapse);
    // Stops in the frame of the payout, so the new coins have had no time to fall off and the
    // number is still floating. The limit of 120 frames is two seconds, more than the payout wait.
    for (int i = 0; i < 120 && paid.empty(); ++i)
        game.Frame();
    ASSERT_EQ(paid.size(), 1u);
    // Every tower coin still above the floor is now the machine's default coin, spawned in its place.
    const std::vector<Coin*> basics = CoinsOnField("1005");
    // What was not paid was replaced: with 70 coins paid, 30 default coins must lie on the field.
    EXPECT_EQ(static_cast<int>(basics.size()), 100 - paid[0]);
    EXPECT_GT(basics.size(), 0u) << "a collapse over the field leaves coins on it";
    for (const Coin* coin : basics) {
        EXPECT_EQ(coin->SpawnType(), CoinSpawnType::DEBUG);
        EXPECT_GT(coin->transform()->position().y, 0.0f);
    }
    // The payout's number is one of the floating numbers over the machine.
    const PopupNumber* number = FloatingNumber("+" + std::to_string(paid[0]));
    ASSERT_NE(number, nullptr);
    EXPECT_FLOAT_EQ(number->transform()->localScale().x, CoinTowerCreator::PAYOUT_NUMBER_SIZE);
    game.RunSeconds(2.0);
    EXPECT_FALSE(number->IsFloating()) << "the number floats away";
}

// The collar is checked through the layer matrix instead of through contacts: field coins must
// collide with it, while the tower's box, capsule and coins pass through.
TEST_F(CoinTowerTest, TheOpenDoorsCollarHoldsBackTheFieldsCoinsWhileTheTowerRises) {
    ASSERT_FALSE(door()->AreCollidersEnabled());
    ASSERT_TRUE(creator()->DisplayCoinTower());
    EXPECT_TRUE(door()->AreCollidersEnabled());
    for (const auto& handle : door()->doorColliders) {
        const int layer = handle.get()->gameObject()->layer();
        EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(layer, ItemLayers::Field));
        for (int passes : {int{CoinTowerLayers::TowerBox}, int{CoinTowerLayers::TowerCapsule},
                           int{CoinTowerLayers::TowerCoin}, int{ItemLayers::TowerOverlap}})
            EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(layer, passes)) << passes;
    }
    // Enough time for the rise to end and the door to shut, which must switch the colliders off
    // again so that they do not block the field.
    game.RunSeconds(4.0);
    ASSERT_EQ(creator()->CurrentState(), State::Intact);
    EXPECT_FALSE(door()->AreCollidersEnabled()) << "the closed door is flat again";
}

TEST_F(CoinTowerTest, CollectedCoinsBringTheTowerCoinOntoTheField) {
    // Puts the real effect in place of any hook, so the tower coin has to appear on the field
    // itself.
    creator()->bringTowerCoin = nullptr;
    Progression::Instance()->set_CurrentLevel(9);
    // There is no setter for the amount, so the difference is added: from 25 coins, 10 - 25 = -15
    // brings the player to 10, below the limit of 30.
    PlayerStats::AddAmount(PlayerResourceType::PrimaryCurrency,
                           10 - PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency),
                           PlayerResourceChangeType::Debug);
    Machine* machine = MachineManager::CurrentMachine();
    // This default coin is the one that will be exchanged. Without it on the field the last two
    // checks would not show a replacement.
    ASSERT_NE(Coin::spawn(machine->get_default_coin_template(), {0.3f, 0.1f, -0.8f},
                          engine::Quaternion::identity(), CoinSpawnType::Normal, false),
              nullptr);
    Coin* premium =
        Coin::spawn(machine->GetCoinTemplateByID(CoinTowerCreator::PREMIUM_COIN_ID), {-0.3f, 0.1f, -0.8f},
                    engine::Quaternion::identity(), CoinSpawnType::Normal, false);
    ASSERT_NE(premium, nullptr);
    // The trigger listens to the coin manager: three premium coins, then any coin of another kind.
    for (int i = 0; i < 3; ++i)
        CoinManager::on_coin_collected_event.Raise(premium, 0, false);
    EXPECT_EQ(creator()->PremiumCurrencyCollectCounter(), 3);
    EXPECT_TRUE(CoinsOnField(CoinTowerCreator::TOWER_COIN_ID).empty());
    Coin* other = Coin::spawn(machine->GetCoinTemplateByID("1002"), {0.0f, 0.1f, -0.5f},
                              engine::Quaternion::identity(), CoinSpawnType::Normal, false);
    ASSERT_NE(other, nullptr);
    CoinManager::on_coin_collected_event.Raise(other, 0, false);
    EXPECT_EQ(creator()->PremiumCurrencyCollectCounter(), 0);
    EXPECT_EQ(CoinsOnField(CoinTowerCreator::TOWER_COIN_ID).size(), 1u) << "the basic coin became it";
    EXPECT_TRUE(CoinsOnField("1005").empty());
}

// The tower still stands over its door, so the direct call must leave it Intact: the state has to
// have passed through the collapse zone first.
TEST_F(CoinTowerTest, ACollapseTriggerContactOutsideTheCollapseZoneIsIgnored) {
    RaiseTower();
    creator()->CollapseCoinTower();
    EXPECT_EQ(creator()->CurrentState(), State::Intact);
}

// The new request cannot wait for the timer, because the old tower has to be settled before
// another is built. The payout therefore happens inside the call, before any further frame.
TEST_F(CoinTowerTest, ARequestDuringTheCollapseWaitPaysAtOnceAndBuildsTheNewTower) {
    RaiseTower();
    PushIntoCollapseZone();
    ASSERT_EQ(creator()->CurrentState(), State::Collapse);
    EXPECT_TRUE(creator()->DisplayCoinTower());
    EXPECT_EQ(paid.size(), 1u);
    EXPECT_EQ(creator()->CurrentState(), State::Generating);
    // Runs past the moment at which the old 1.5 s wait would have ended, which would show a second
    // payout.
    game.RunSeconds(2.0);
    EXPECT_EQ(paid.size(), 1u) << "the cancelled timer pays nothing more";
}

TEST_F(CoinTowerTest, ASaveInTheCollapseZoneDoesNotStopTheCollapse) {
    RaiseTower();
    tower()->set_position({0.0f, CoinTowerCreator::FINAL_Y_OFFSET, -1.7f});
    // One frame lets the creator notice the new position. The tower is in the zone but has not yet
    // reached the trigger, and the save is taken in that gap.
    game.Frame();
    ASSERT_EQ(creator()->CurrentState(), State::EnterCollapseZone);
    AppMain::Instance()->SaveGame();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CoinTowerCreator::CoinTowerStateSaveKey, 0), 3);
    for (int i = 0; i < 240 && creator()->CurrentState() != State::Collapse; ++i)
        game.Frame();
    EXPECT_EQ(creator()->CurrentState(), State::Collapse);
    game.RunSeconds(2.0);
    EXPECT_EQ(paid.size(), 1u);
    EXPECT_FALSE(creator()->CurrentHasCoinTower()) << "later towers are not blocked";
}

TEST_F(CoinTowerTest, QuittingDuringTheRiseRebuildsTheTowerFromBelowTheFloor) {
    ASSERT_TRUE(creator()->DisplayCoinTower());
    game.RunSeconds(1.0);
    // The restart ends the rise after one second of it. The test board belonged to the old scene,
    // so it is laid again before the game loads and the tower needs a floor.
    game.Restart();
    AddBoard();
    game.RunUntilLoaded();
    ASSERT_NE(creator(), nullptr);
    // Either state is accepted, since the frames spent on loading already count towards the new
    // rise.
    EXPECT_TRUE(creator()->CurrentState() == State::Generating || creator()->CurrentState() == State::Intact);
    game.RunSeconds(4.5);
    EXPECT_EQ(creator()->CurrentState(), State::Intact);
    EXPECT_NEAR(tower()->position().y, CoinTowerCreator::FINAL_Y_OFFSET, 0.05f);
}

TEST_F(CoinTowerTest, AStandingTowerReturnsWhereItStoodAfterARestart) {
    RaiseTower();
    // Off the centre in x and short of the z -1.7 used for the collapse, so the tower stays Intact
    // and its place differs from the door's, where a newly risen tower would stand.
    tower()->set_position({0.2f, CoinTowerCreator::FINAL_Y_OFFSET, -1.58f});
    game.Frame();
    game.Restart();
    AddBoard();
    // Two frames are far too few for a rise, so a tower standing now was put back from the save.
    game.RunFrames(2);
    ASSERT_NE(creator(), nullptr);
    ASSERT_EQ(creator()->CurrentState(), State::Intact);
    EXPECT_NEAR(tower()->position().x, 0.2f, 0.02f);
    EXPECT_NEAR(tower()->position().z, -1.58f, 0.02f);
    EXPECT_FALSE(towerBody()->isKinematic());
}

// A save does not leave a payout pending: it settles the collapse within the call. The following
// two seconds show that the timer does not pay a second time.
TEST_F(CoinTowerTest, ACollapseDuringASavePaysAtOnce) {
    RaiseTower();
    PushIntoCollapseZone();
    ASSERT_EQ(creator()->CurrentState(), State::Collapse);
    AppMain::Instance()->SaveGame();
    EXPECT_EQ(paid.size(), 1u);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CoinTowerCreator::CoinTowerStateSaveKey, 0), 1);
    game.RunSeconds(2.0);
    EXPECT_EQ(paid.size(), 1u);
}

// Each queued request carries its own callback, and these must run in the order of the requests,
// one per tower.
TEST_F(CoinTowerTest, AQueuedRequestKeepsItsCompletionUntilItsOwnTowerStands) {
    RaiseTower();
    std::vector<int> done;
    ASSERT_TRUE(creator()->DisplayCoinTower([&] { done.push_back(1); }));
    ASSERT_TRUE(creator()->DisplayCoinTower([&] { done.push_back(2); }));
    EXPECT_EQ(creator()->PendingCoinTowerCount(), 2);
    EXPECT_TRUE(done.empty()) << "queued, not standing";
    // Expected contents of the list after each round: the first tower completes request 1, and the
    // second adds request 2.
    const std::vector<std::vector<int>> expected = {{1}, {1, 2}};
    for (size_t tower = 0; tower < expected.size(); ++tower) {
        // The loop variable hides the helper tower() inside this body, so the tower is reached
        // through the fixture's own methods here.
        PushIntoCollapseZone();
        ASSERT_EQ(creator()->CurrentState(), State::Collapse) << tower;
        // Each round waits for the payout and the next rise. In round 0 the loop runs while the
        // list is empty, in round 1 while it has one entry.
        for (int i = 0; i < 600 && done.size() <= tower; ++i)
            game.Frame();
        EXPECT_EQ(done, expected[tower]) << "each completion runs when its own tower stands";
        EXPECT_EQ(creator()->CurrentState(), State::Intact);
    }
    EXPECT_EQ(creator()->PendingCoinTowerCount(), 0);
}

TEST_F(CoinTowerTest, ASaveDuringTheCollapseWaitKeepsTheTowersXpAndRaisesTheQueuedTower) {
    // Up to a level whose requirement a payout cannot reach: a level-up saves progression by itself,
    // which would hide a grant the save left out.
    Progression* progression = Progression::Instance();
    // The gap to the next level must be strictly greater than a full tower of coins, so even a
    // payout of every coin leaves the level unchanged. At most 60 levels are tried, and the
    // assertion further down checks that the gap was found.
    for (int i = 0; i < 60 && progression->NextLevelXPRequirement() - progression->CurrentXP() <=
                                  CoinTowerCreator::COIN_COUNT;
         ++i)
        progression->DebugIncreaseLevel(1);
    const int level = progression->CurrentLevel();
    ClearField();
    RaiseTower();
    ASSERT_TRUE(creator()->DisplayCoinTower());
    PushIntoCollapseZone();
    ASSERT_EQ(creator()->CurrentState(), State::Collapse);
    game.RunSeconds(1.2);  // coins fall off the field; the payout still waits
    ASSERT_TRUE(paid.empty());
    // Read right before the save, because XP gained earlier in the run must not be taken for the
    // tower's.
    const int xp_before = progression->CurrentXP();
    ASSERT_GT(progression->NextLevelXPRequirement() - xp_before, CoinTowerCreator::COIN_COUNT);

    AppMain::Instance()->SaveGame();
    ASSERT_EQ(paid.size(), 1u);
    ASSERT_GT(paid[0], 0);
    // A paid coin is worth one XP: 40 XP before and 30 coins paid give 70.
    const int xp_after = xp_before + paid[0];
    EXPECT_EQ(progression->CurrentXP(), xp_after);
    EXPECT_EQ(creator()->CurrentState(), State::Generating) << "the queued tower rises, as after the timer";
    EXPECT_EQ(creator()->PendingCoinTowerCount(), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CoinTowerCreator::CoinTowerStateSaveKey, 0), 2);

    // The game ends right after that save, without another: the save holds the tower's XP.
    game.Shutdown();
    game.Start();
    AddBoard();
    game.RunUntilLoaded();
    ASSERT_NE(Progression::Instance(), nullptr);
    // An unchanged level confirms that the XP can be compared directly, without a level-up having
    // used some of it.
    EXPECT_EQ(Progression::Instance()->CurrentLevel(), level);
    EXPECT_EQ(Progression::Instance()->CurrentXP(), xp_after);
    EXPECT_TRUE(creator()->CurrentHasCoinTower()) << "the queued tower's rise starts again";
}

}  // namespace

namespace {

/// The tower coin comes after three premium coins at level 9 or more, on the next coin collected that
/// is none of the special kinds, while the player holds fewer than 30 coins.
struct TowerCoinCase {
    // Level at which the premium coins are collected; below 9 they are not even counted.
    int level;
    int coins_held;
    // Data id of the coin collected after the three premium ones.
    const char* next_coin;
    bool brings_tower_coin;
};

// Takes over the fixture's loaded game for each case, so no count or hook carries over from one
// case to the next.
class TowerCoinTrigger : public CoinTowerTest, public ::testing::WithParamInterface<TowerCoinCase> {};

TEST_P(TowerCoinTrigger, FollowsThePremiumCoinCount) {
    const TowerCoinCase& c = GetParam();
    int brought = 0;
    // Counts the calls instead of changing the field, so the cases need no coins lying there.
    creator()->bringTowerCoin = [&] { ++brought; };
    Progression::Instance()->set_CurrentLevel(c.level);
    PlayerStats::AddAmount(PlayerResourceType::PrimaryCurrency,
                           c.coins_held - PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency),
                           PlayerResourceChangeType::Debug);
    for (int i = 0; i < 3; ++i)
        creator()->OnCoinCollected(CoinTowerCreator::PREMIUM_COIN_ID);
    EXPECT_EQ(creator()->PremiumCurrencyCollectCounter(), c.level >= 9 ? 3 : 0);
    creator()->OnCoinCollected(c.next_coin);
    EXPECT_EQ(brought, c.brings_tower_coin ? 1 : 0);
    // The count is used up when the tower coin comes and kept otherwise. Case {9, 30, "1002"} ends
    // with nothing brought and the count still at 3, while {9, 29, "1002"} brings one and ends at
    // 0.
    EXPECT_EQ(creator()->PremiumCurrencyCollectCounter(), c.brings_tower_coin ? 0 : (c.level >= 9 ? 3 : 0));
}

// The cases sit on both sides of each limit: 29 and 30 coins held, level 9 and 8. Ids "1005" and
// "1016" fail although level and coins would allow the tower coin.
INSTANTIATE_TEST_SUITE_P(
    Cases, TowerCoinTrigger,
    ::testing::Values(TowerCoinCase{9, 29, "1002", true}, TowerCoinCase{9, 30, "1002", false},
                      TowerCoinCase{9, 10, "1005", false}, TowerCoinCase{9, 10, "1016", false},
                      TowerCoinCase{8, 10, "1002", false}, TowerCoinCase{20, 0, "1003", true}));

}  // namespace
