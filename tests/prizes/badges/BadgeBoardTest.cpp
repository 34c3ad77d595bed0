/*
 * Runs the whole game headless to check how badge pieces appear, pay out and complete their
 * boards. Levelling up through Progression starts the spawn timer, whose count advances with game
 * time and survives a restart. Pieces made by the badge manager are collected through it, which
 * pays the player, marks the piece on its board and, once the board is full, opens that board's
 * chest. The fixture swaps in a silent level-up dialog, so the tests can raise the level without a
 * popup holding up the next spawn.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "data/screens/LevelUpDialogView.h"
#include "engine/core/Time.h"
#include "machine/field/ItemStorage.h"
#include "prizes/badges/Badge.h"
#include "prizes/badges/BadgeManager.h"
#include "rewards/chests/ChestManager.h"
#include "tests/support/GameHarness.h"

namespace {

/// Keeps level-ups off the screen, so the first free screen comes at once.
class QuietLevelUps : public LevelUpDialogView {
public:
    bool IsLevelUpDialogActive() const override { return false; }
    void ShowLevelUpDialog(const RowPtr<LevelData>&, int) override {}
    void RefreshLevelUpDialog(const RowPtr<LevelData>&, int) override {}
};

class BadgeBoards : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        game.RunUntilLoaded();
        badges = BadgeManager::Instance();
        ASSERT_NE(badges, nullptr);
        Progression::Instance()->SetLevelUpDialog(&quiet);
    }
    // Progression holds a plain pointer to the quiet dialog. Members are destroyed in reverse
    // order, so quiet goes before game, and the pointer has to be cleared while both still exist.
    void TearDown() override {
        if (Progression* progression = Progression::Instance())
            progression->SetLevelUpDialog(nullptr);
    }
    // The component is there from the start, but the Timer inside it is null until badges unlock,
    // so tests check SpawnTimer() before using it.
    BadgeSpawnTimer* spawnTimer() { return badges->BadgeSpawnTimer(); }
    // Climbs one level per pass by adding exactly the XP still missing, so each level on the way
    // is reached by its own gain. It does nothing when the level is already high enough.
    static void LevelUpTo(int level) {
        Progression* progression = Progression::Instance();
        while (progression->CurrentLevel() < level)
            progression->add_xp(progression->NextLevelXPRequirement() - progression->CurrentXP(), false);
    }
    // Counts pieces lying on the field by their system id, skipping null entries in the storage's
    // list.
    static int OnFieldBadges() {
        int count = 0;
        for (ItemCollectable* item : ItemStorage::Instance()->CollectablesOnField())
            if (item && item->SystemId() == "Badge")
                ++count;
        return count;
    }

    GameHarness game;
    BadgeManager* badges = nullptr;
    QuietLevelUps quiet;
};

TEST_F(BadgeBoards, TheSpawnTimerStartsAtLevelFiveAndDropsAPieceEvery900SecondsOfPlay) {
    EXPECT_TRUE(badges->IsLocked());
    EXPECT_EQ(spawnTimer()->SpawnTimer(), nullptr) << "no timer while locked";
    LevelUpTo(5);
    ASSERT_NE(spawnTimer()->SpawnTimer(), nullptr);
    game.RunSeconds(2.0);
    EXPECT_EQ(BadgeManager::s_badges_spawned, 1) << "the first piece comes on the first free screen";
    EXPECT_TRUE(SavedDataManager::playerSave()->record().isfirstbadgespawned());
    // 900 s of game time: the counter is moved on, then the frames cross the interval.
    Timer* timer = spawnTimer()->SpawnTimer();
    // Sets the counter to exactly 897 whatever it held before. Two seconds at speed 0.9 bring it
    // to about 898.8, just short of 900, so no piece may drop yet.
    timer->add_to_time_counter(897.0f - timer->TimeCounter());
    game.RunSeconds(2.0);  // 1.8 s of game time at the game's speed
    EXPECT_EQ(BadgeManager::s_badges_spawned, 1);
    // RunSeconds goes on stepping frames while the game's clock stands still. Five seconds would
    // easily cross the interval if the timer counted real time.
    engine::Time::set_timeScale(0.0f);
    game.RunSeconds(5.0);
    EXPECT_EQ(BadgeManager::s_badges_spawned, 1) << "a stopped game counts no play time";
    engine::Time::set_timeScale(0.9f);
    // Another 1.8 s of game time takes the counter from about 898.8 past 900, which drops the
    // second piece and leaves well under two seconds on the new interval.
    game.RunSeconds(2.0);
    EXPECT_EQ(BadgeManager::s_badges_spawned, 2);
    EXPECT_LT(spawnTimer()->SpawnTimer()->TimeCounter(), 2.0f) << "a fresh interval after each piece";
    EXPECT_EQ(OnFieldBadges(), 2);
}

// Starting the timer must depend on the level being at least 5, not on seeing level 5 itself go
// by.
TEST_F(BadgeBoards, ALevelJumpPastFiveStillStartsTheTimer) {
    LevelUpTo(4);
    ASSERT_EQ(spawnTimer()->SpawnTimer(), nullptr);
    Progression* progression = Progression::Instance();
    // One gain worth several levels: the level event says only where it ended.
    int xp = 0;
    // The requirement does not change inside the loop, so the sum is 2 + 3 + 4 = 9 times what
    // level 4 asks for, given in a single gain.
    for (int i = 0; i < 3; ++i)
        xp += progression->NextLevelXPRequirement() * (i + 2);
    progression->add_xp(xp, false);
    // Guards the setup: a gain that ended on level 5 exactly would not test the jump.
    ASSERT_GT(progression->CurrentLevel(), 5);
    EXPECT_NE(spawnTimer()->SpawnTimer(), nullptr);
}

TEST_F(BadgeBoards, TheTimerCountSurvivesARestart) {
    LevelUpTo(5);
    spawnTimer()->SpawnTimer()->add_to_time_counter(300.0f);
    game.Pause();
    game.Restart();
    game.RunUntilLoaded();
    // The fixture's badges pointer dates from before the restart, so the manager is looked up
    // again.
    auto* timer = BadgeManager::Instance()->BadgeSpawnTimer()->SpawnTimer();
    ASSERT_NE(timer, nullptr);
    // The count may be higher than 300, because the timer also runs during the frames around the
    // restart.
    EXPECT_GE(timer->TimeCounter(), 300.0f);
}

TEST_F(BadgeBoards, ACollectedPiecePaysOnItsLiveItemAndCountsOnItsBoard) {
    // Balances are read first so that the checks measure the gain and do not depend on what a new
    // save starts with.
    const int coins = PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency);
    const int stars = PlayerStats::GetAmount(PlayerResourceType::BadgeStars);
    ItemCollectable* item = badges->create_item("Egypt", "21004", false);
    ASSERT_NE(dynamic_cast<Badge*>(item), nullptr);
    EXPECT_FALSE(badges->IsLocked()) << "a created piece unlocks the system";
    badges->collect_item(item);
    EXPECT_EQ(PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency), coins + 40);  // the row's coins
    EXPECT_EQ(PlayerStats::GetAmount(PlayerResourceType::BadgeStars), stars + 2);
    BadgeTheme* egypt = badges->get_board("Egypt");
    EXPECT_EQ(egypt->get_piece("21004")->NumCollected(), 1);
    EXPECT_TRUE(egypt->get_piece("21004")->ShowNewBadge());
    // Collecting schedules an effect for later. Running past it checks that the effect copes with
    // an item that no longer exists.
    game.RunSeconds(1.5);  // the delayed glow of the collected piece finds it gone
    EXPECT_EQ(BadgeManager::s_badges_collected, 1);
}

TEST_F(BadgeBoards, ACompletedBoardPaysItsChestOnce) {
    BadgeTheme* egypt = badges->get_board("Egypt");
    ASSERT_NE(egypt, nullptr);
    ASSERT_NE(egypt->RewardChest(), nullptr);
    // The board's chest has its rewards rolled in advance and saved under this key. The entry must
    // be there before the board is completed and gone once the chest has been opened.
    const std::string key = egypt->RewardChest()->Identifier();
    EXPECT_EQ(key, "Egypt_badge_Egypt");
    ASSERT_EQ(SavedDataManager::playerSave()->record().chestrewardrolls().count(key), 1u);
    for (const auto& piece : egypt->AllBadgePiece()) {
        // One copy of each piece fills the board, and the piece in slot 9 is collected twice to
        // supply the surplus copy.
        for (int copy = 0; copy < (piece->Slot() == 9 ? 2 : 1); ++copy)
            badges->collect_item(badges->create_item("Egypt", piece->Identifier(), false));
    }
    EXPECT_TRUE(egypt->IsComplete());
    EXPECT_EQ(BadgeManager::s_boards_completed, 1) << "a tenth copy completes nothing new";
    // The test does not claim the chest itself; the game does so within these two seconds. The
    // explicit claim at the end must therefore be refused.
    game.RunSeconds(2.0);
    EXPECT_TRUE(egypt->IsClaimed());
    EXPECT_EQ(ChestManager::s_chests_opened, 1);
    EXPECT_EQ(SavedDataManager::playerSave()->record().chestrewardrolls().count(key), 0u);
    EXPECT_EQ(badges->AvailableChest(), 0);
    EXPECT_FALSE(badges->ClaimBoardChest(*egypt)) << "claimed once";
}

TEST_F(BadgeBoards, EveryPieceHasATemplateWithItsModelFirst) {
    int pieces = 0;
    for (const auto& theme : badges->ThemeSet()->AllBadgeThemes())
        for (const auto& piece : theme->AllBadgePiece()) {
            // Creating each item shows that its template can be found and carries the right id,
            // for example Badge.Egypt.21004.
            ItemCollectable* item = piece->create_item(true);
            ASSERT_NE(item, nullptr) << piece->TemplateResourcesPath();
            EXPECT_EQ(item->GetItemCollectableID().ToString(),
                      "Badge." + theme->Identifier() + "." + piece->Identifier());
            // Stops the test here if there are no children, since calling front() on an empty list
            // is undefined.
            ASSERT_FALSE(item->gameObject()->children().empty());
            EXPECT_EQ(item->gameObject()->children().front()->name(), "Model");
            ++pieces;
        }
    // The total keeps the loops honest: with no themes or pieces loaded, the checks inside would
    // pass without running once.
    EXPECT_EQ(pieces, 90);
}

}  // namespace
