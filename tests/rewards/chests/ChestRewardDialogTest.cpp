/*
 * Plays a chest through its reward dialog in the booted game, from opening to the closed popup.
 * Opening writes the rewards into the save's pending fields, after which the dialog is driven by
 * taps alone. The long test compares three records on the way: what the chest rolled, what the
 * save still holds as pending, and what the resource event reported as granted. Taps count only
 * once the dialog allows them, so frames have to run between them. The ordering of the rewards is
 * checked apart, without the game.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/gui/GUIManager.h"
#include "data/config/EnumNames.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "data/save/SavedDataManager.h"
#include "engine/ui/UILabel.h"
#include "rewards/chests/Chest.h"
#include "rewards/chests/ChestManager.h"
#include "rewards/chests/ChestRewardDialog.h"
#include "rewards/chests/RewardItem.h"
#include "tests/support/GameHarness.h"

namespace {

/// The booted game with its chest dialog; a quest chest opened through the chest's own path.
class ChestRewardDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        game.RunUntilLoaded();
        Progression::Instance()->set_CurrentLevel(12);
        dialog = dynamic_cast<ChestRewardDialog*>(GUIManager::ChestRewardDialog());
        ASSERT_NE(dialog, nullptr);
        // A chest with resource rows and rows of other kinds.
        for (const char* id : {"quest_advance", "dash_2", "quest_big"}) {
            // A roll may come out with one kind of reward only, so the ids are tried in turn until
            // a chest holds both. If none does, the last chest tried stays here and the second
            // assertion below stops the test.
            chest = ChestManager::GenerateChest(id, "DialogTest");
            if (chest && HasBothKinds())
                break;
        }
        ASSERT_NE(chest, nullptr);
        ASSERT_TRUE(HasBothKinds()) << "the test needs a chest with resources and other rewards";
    }
    bool HasBothKinds() const {
        bool resource = false, other = false;
        // The conditional picks one of the two flags as an assignable value, so one pass sets
        // whichever kind each row belongs to.
        for (const ChestReward& r : chest->Rewards())
            (r.Type() == ChestRewardType::PlayerResource ? resource : other) = true;
        return resource && other;
    }
    static std::map<int, int> PendingResources() {
        const auto& map = SavedDataManager::playerSave()->record().pendingrewardplayerresource();
        // Copied into an ordered std::map so that it compares directly with the maps the test
        // builds, keyed by the resource type's number.
        return {map.begin(), map.end()};
    }
    static int PendingOthers() {
        const auto& r = SavedDataManager::playerSave()->record();
        // Counts entries, not units: a single key id pending six times adds 1 here.
        return r.pendingrewardcoin_size() + r.pendingrewardprize_size() + r.pendingrewardbadge_size() +
               r.pendingrewardkey_size();
    }
    /// Waits until the dialog takes taps again (or `seconds` pass), then taps.
    void TapWhenReady(double seconds = 3.0) {
        // After `seconds` the tap is sent anyway, so a dialog that never becomes ready fails the
        // caller's expectations instead of hanging the run.
        for (double t = 0; t < seconds && !dialog->TapsAllowed(); t += GameHarness::kFrame)
            game.Frame();
        dialog->OnScreenTapped();
    }

    GameHarness game;
    ChestRewardDialog* dialog = nullptr;
    // Declared after `game`, so the fixture lets go of the chest before the game is destroyed.
    std::shared_ptr<Chest> chest;
};

TEST(ChestRewardOrder, PlayerResourcesComeFirstAndTheRestKeepsItsOrder) {
    auto row = [](const char* id, ChestRewardType type) {
        auto r = std::make_shared<ChestRewardData>();
        r->id = id;
        r->reward_type = type;
        r->reward_id = type == ChestRewardType::PlayerResource ? "PrimaryCurrency" : "1001";
        r->min_spawn_num = r->max_spawn_num = 1;
        return ChestReward::Draw(r);
    };
    // The resource sits in the middle of the input: it has to move ahead of the coin, while the
    // coin must still come before the prize.
    const auto ordered = ChestRewardDialog::ResourcesFirst({row("coin item", ChestRewardType::Coin),
                                                            row("50 coins", ChestRewardType::PlayerResource),
                                                            row("prize", ChestRewardType::Prize)});
    ASSERT_EQ(ordered.size(), 3u);
    EXPECT_EQ(ordered[0].Row()->id, "50 coins");
    EXPECT_EQ(ordered[1].Row()->id, "coin item");
    EXPECT_EQ(ordered[2].Row()->id, "prize");
}

TEST_F(ChestRewardDialogTest, EachTapShowsOneRewardGrantingResourcesOnceAndTheRestOnHide) {
    // The pending resources are later compared exactly with this chest's rows, so nothing may be
    // left over from the boot.
    SavedDataManager::playerSave()->record().clear_pendingrewardplayerresource();
    SavedDataManager::playerSave()->record().clear_pendingrewardcoin();
    SavedDataManager::playerSave()->record().clear_pendingrewardprize();
    // Amounts are summed by type, so two rows of one currency, say 50 and 20, are expected as a
    // single entry of 70.
    std::map<int, int> shown_resources;
    for (const ChestReward& r : chest->Rewards())
        if (r.Type() == ChestRewardType::PlayerResource)
            shown_resources[static_cast<int>(*ParseEnum<PlayerResourceType>(r.RewardID()))] += r.SpawnNum();
    std::map<int, int> granted;
    const auto key = PlayerStats::on_player_resource_changed_event.Add(
        [&](PlayerResourceType type, int delta, PlayerResourceChangeType reason) {
            if (reason == PlayerResourceChangeType::DailyQuest)
                granted[static_cast<int>(type)] += delta;
        });
    bool hidden = false;
    chest->ShowRewardChest([&] { hidden = true; }, true);
    game.Frame();
    ASSERT_TRUE(dialog->enabled());
    EXPECT_EQ(PendingResources(), shown_resources) << "opening wrote the rows into the pending rewards";
    // Taken after opening, so entries that were there before are included; the later check is only
    // that the taps leave this count unchanged.
    const int others = PendingOthers();
    EXPECT_GT(others, 0);
    dialog->OnScreenTapped();
    EXPECT_EQ(dialog->CurrentRewardIndex(), 0) << "no tap counts before the chest has come into view";

    const int rows = static_cast<int>(dialog->Rewards().size());
    // The index runs one ahead of the reward on show: the first tap moves it from 0 to 1 and
    // displays Rewards()[0]. The list is read from the dialog, whose order can differ from the
    // chest's.
    for (int i = 0; i < rows; ++i) {
        TapWhenReady();
        EXPECT_EQ(dialog->CurrentRewardIndex(), i + 1);
        dialog->OnScreenTapped();  // a second tap while the reward rises does nothing
        EXPECT_EQ(dialog->CurrentRewardIndex(), i + 1);
        const ChestReward& reward = dialog->Rewards()[static_cast<size_t>(i)];
        const RewardItem* item = dialog->rewardItem.item.get();
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->IsActuted());
        EXPECT_EQ(item->Shown().Type(), reward.Type()) << "the single widget shows this tap's reward";
        EXPECT_EQ(item->Shown().RewardID(), reward.RewardID());
        EXPECT_EQ(item->Shown().SpawnNum(), reward.SpawnNum());
    }
    EXPECT_EQ(granted, shown_resources) << "every resource granted once, as shown";
    EXPECT_TRUE(PendingResources().empty());
    EXPECT_EQ(PendingOthers(), others) << "the other rewards wait for the dialog to close";

    // With all rewards shown, the next tap brings up the final list and leaves the dialog open;
    // the one after it closes the dialog, and the second that follows lets the hiding finish.
    TapWhenReady();
    EXPECT_TRUE(dialog->FinalListShowed());
    EXPECT_TRUE(dialog->enabled());
    TapWhenReady();
    game.RunSeconds(1.0);
    EXPECT_FALSE(dialog->enabled());
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(GUIManager::LockEscapeButton);
    EXPECT_EQ(granted, shown_resources) << "nothing granted twice";
    // The listener writes to the local `granted` by reference, so it has to be removed before that
    // map goes out of scope.
    PlayerStats::on_player_resource_changed_event.Remove(key);
}

}  // namespace
