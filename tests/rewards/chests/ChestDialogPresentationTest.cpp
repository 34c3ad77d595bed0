/*
 * Plays the chest dialog in a booted game without drawing it, and checks what the player would see
 * and what is granted. The fixture listens for resource gains and sums them, so a test can compare
 * them with the chest's rewards. A suitcase opens in its own perspective view, bursts icons and
 * leaves without a list; other chests slide counters in and out and end on a final list. A shown
 * chest's resources also wait in the save as pending rewards, so the tests check that dialog and
 * delivery together grant each amount once. Taps go through a helper that waits until the dialog
 * accepts them.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/gui/GUIManager.h"
#include "data/config/EnumNames.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "data/progression/WidgetPlayerResource.h"
#include "data/save/SavedDataManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/UILabel.h"
#include "hud/flyoffs/CollectResourcesManager.h"
#include "rewards/chests/Chest.h"
#include "rewards/chests/ChestDisplay.h"
#include "rewards/chests/ChestFlights.h"
#include "rewards/chests/ChestManager.h"
#include "rewards/chests/ChestRewardDialog.h"
#include "rewards/chests/PerspectiveChestManager.h"
#include "rewards/delivery/PendingRewardManager.h"
#include "tests/support/GameHarness.h"

namespace {

using Type = PlayerResourceType;

/// The booted game with its chest dialog and the suitcase's perspective view.
class ChestDialogPresentation : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        game.RunUntilLoaded();
        Progression::Instance()->set_CurrentLevel(12);
        dialog = dynamic_cast<ChestRewardDialog*>(GUIManager::ChestRewardDialog());
        perspective = PerspectiveChestManager::Instance();
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(perspective, nullptr);
        auto& record = SavedDataManager::playerSave()->record();
        // Starts with nothing pending, so that the gains a test sums come from its own chest and
        // not from the save.
        record.clear_pendingrewardplayerresource();
        record.clear_pendingrewardcoin();
        record.clear_pendingrewardprize();
        // Only gains are summed; a negative change, such as spending, is left out.
        key = PlayerStats::on_player_resource_changed_event.Add(
            [this](Type type, int delta, PlayerResourceChangeType) {
                if (delta > 0)
                    granted[type] += delta;
            });
    }
    // The listener captures this fixture, while the event is static and outlives it, so the
    // listener must go before the fixture does.
    void TearDown() override { PlayerStats::on_player_resource_changed_event.Remove(key); }

    /// A quest or dash chest that holds a resource with a counter and a reward of another kind.
    std::shared_ptr<Chest> SafeChest() {
        // Tries up to 60 chests, 20 rounds of three ids, until one holds both kinds of reward. The
        // result is null if none does, which callers must check.
        for (int attempt = 0; attempt < 20; ++attempt)
            for (const char* id : {"quest_advance", "dash_2", "quest_big"}) {
                auto chest = ChestManager::GenerateChest(id, "Presentation" + std::to_string(attempt));
                bool counter = false, other = false;
                // A chest that could not be generated counts as one without rewards and is passed
                // over.
                for (const ChestReward& r : chest ? chest->Rewards() : std::vector<ChestReward>{}) {
                    if (r.Type() != ChestRewardType::PlayerResource)
                        other = true;
                    else if (dialog->CounterOf(ResourceOf(r)))
                        counter = true;
                }
                if (counter && other)
                    return chest;
            }
        return nullptr;
    }
    static Type ResourceOf(const ChestReward& r) {
        // An id that names no resource gives Invalid, so this can be asked of any reward, coins
        // and prizes included.
        return ParseEnum<Type>(r.RewardID()).value_or(Type::Invalid);
    }
    // Adds up rewards of the same resource, since the listener's sums don't tell them apart
    // either. The two maps can then be compared whole.
    static std::map<Type, int> Resources(const Chest& chest) {
        std::map<Type, int> sum;
        for (const ChestReward& r : chest.Rewards())
            if (r.Type() == ChestRewardType::PlayerResource)
                sum[ResourceOf(r)] += r.SpawnNum();
        return sum;
    }
    /// Waits until the dialog takes taps again (or `seconds` pass), then taps.
    void TapWhenReady(double seconds = 3.0) {
        // Time is counted in game frames, not real seconds. If the wait runs out the tap is made
        // all the same, and the assertions that follow show whether it took effect. The default of
        // 3 s is longer than a suitcase's pause of 2 s between taps.
        for (double t = 0; t < seconds && !dialog->TapsAllowed(); t += GameHarness::kFrame)
            game.Frame();
        dialog->OnScreenTapped();
    }
    /// Where a counter's sliding part stands along its axis.
    float SlideOffset(Type type) const {
        // A counter without a sliding part reads as 0, the same as one that is fully slid in.
        // Tests that rely on the offset check for the part first, or expect it out of view at some
        // point.
        const engine::Transform* t = dialog->SlidingPartOf(type);
        if (!t)
            return 0.0f;
        // The wall, shower and giant coin counters slide in from the side along x, the others
        // along y.
        const bool side =
            type == Type::RaiseWallCount || type == Type::CoinShowerCount || type == Type::DropGiantCount;
        return side ? t->localPosition().x : t->localPosition().y;
    }
    // The resting offset on the axis that SlideOffset reads for the same type. The dash counter
    // moves along y like the top ones but has a distance of its own.
    static float OutOffset(Type type) {
        if (type == Type::DashPoint)
            return ChestRewardDialog::kDashCounterOutY;
        if (type == Type::RaiseWallCount || type == Type::CoinShowerCount || type == Type::DropGiantCount)
            return ChestRewardDialog::kSideCounterOutX;
        return ChestRewardDialog::kTopCounterOutY;
    }

    GameHarness game;
    // Dialog and perspective belong to the running game; the fixture only borrows them.
    ChestRewardDialog* dialog = nullptr;
    PerspectiveChestManager* perspective = nullptr;
    // Gains per resource since SetUp. A resource that was never gained has no entry, so comparing
    // maps also catches unexpected types.
    std::map<Type, int> granted;
    engine::ListenerKey key{};
};

TEST_F(ChestDialogPresentation, TheSuitcaseOpensInItsViewBurstsItsGainsAndDropsAwayWithoutAList) {
    auto chest = ChestManager::GenerateChest("shop_cash_1", "Presentation");
    ASSERT_NE(chest, nullptr);
    ASSERT_NE(chest->ChestObject(), nullptr);
    ASSERT_TRUE(chest->ChestObject()->IsSuitCase()) << "the shop's premium chest is shown as a suitcase";
    const std::map<Type, int> shown = Resources(*chest);
    ASSERT_TRUE(shown.count(Type::PremiumCurrency));
    // Checked before the hook is replaced by a counter, since the replacement would hide a missing
    // one.
    ASSERT_TRUE(ChestFlights::refreshQuestButton) << "installed at start-up";
    int refreshes = 0;
    ChestFlights::refreshQuestButton = [&] { ++refreshes; };
    bool hidden = false;
    chest->ShowRewardChest([&] { hidden = true; }, true);
    game.RunSeconds(0.5);
    ASSERT_TRUE(dialog->enabled());
    ASSERT_TRUE(dialog->IsCurrentChestSuitcase());
    ChestDisplay* suitcase = dialog->ShownChest();
    ASSERT_NE(suitcase, nullptr);
    EXPECT_EQ(suitcase->transform()->parent(), perspective->chestLocation.get());
    EXPECT_EQ(suitcase->gameObject()->layer(), PerspectiveChestManager::PERSPECTIVE_LAYER);
    // The scale sits on the closed model inside the suitcase, not on its root.
    EXPECT_FLOAT_EQ(suitcase->normalClose->transform()->localScale().x,
                    ChestDisplay::kSuitcasePerspectiveScale);
    EXPECT_TRUE(perspective->CameraOn());
    EXPECT_EQ(GUIManager::Instance()->suitcaseCamera.get(), perspective->perspectiveChestCamera.get());
    EXPECT_FALSE(GUIManager::MainCamera()->enabled()) << "the dialog covers the machine";
    EXPECT_FALSE(dialog->label_Hint_Suitcase->gameObject()->activeSelf());
    // The first check came at 0.5 s and the next comes at 0.9 s, so the hint's delay of 0.8 s lies
    // between them.
    game.RunSeconds(0.4);
    EXPECT_TRUE(dialog->label_Hint_Suitcase->gameObject()->activeSelf()) << "the hint shows after 0.8 s";
    EXPECT_TRUE(dialog->TapsAllowed());

    // Each reward takes one tap, and one more closes the dialog, which makes rows + 1 taps.
    const int rows = static_cast<int>(dialog->Rewards().size());
    int taps = 0;
    for (int i = 0; i < rows; ++i) {
        TapWhenReady();
        ++taps;
        ASSERT_EQ(dialog->CurrentRewardIndex(), i + 1);
        if (i == 0) {
            EXPECT_TRUE(perspective->FX_ChestDecoration_Suitcase()->activeSelf())
                << "the first tap lights it up";
            // The first tap also opens the case, so it takes 0.3 + 0.5 = 0.8 s before its reward;
            // later taps take only 0.2 s.
            EXPECT_FLOAT_EQ(dialog->giveRewardDelay, 0.3f);
            EXPECT_FLOAT_EQ(dialog->preparDuration, 0.5f);
        } else {
            EXPECT_FLOAT_EQ(dialog->giveRewardDelay, 0.1f);
            EXPECT_FLOAT_EQ(dialog->preparDuration, 0.1f);
        }
        const ChestReward& reward = dialog->Rewards()[static_cast<size_t>(i)];
        const Type type = ResourceOf(reward);
        // Waits just past the moment of the gain, 0.9 s after the first tap and 0.3 s after later
        // ones. Both are well within the 2 s pause, so taps must still be refused below.
        game.RunSeconds(dialog->giveRewardDelay + dialog->preparDuration + 0.1);
        if (type == Type::PremiumCurrency) {
            EXPECT_NEAR(SlideOffset(type), 0.0f, 1.0f) << "the premium counter slid in";
            EXPECT_EQ(perspective->IconsInFlight(), PerspectiveChestManager::kPremiumIcons);
        }
        EXPECT_FALSE(dialog->TapsAllowed()) << "a suitcase takes the next tap 2 s after the last";
    }
    EXPECT_EQ(granted, shown) << "every resource granted once, as shown";
    // The dialog clears the pending entries as it grants them, so the delivery on hide finds
    // nothing to grant again.
    EXPECT_TRUE(SavedDataManager::playerSave()->record().pendingrewardplayerresource().empty());
    // Covers the counter's 3 s stay and its slide out, and the flight of the last icons.
    game.RunSeconds(4.0);
    EXPECT_EQ(perspective->IconsInFlight(), 0);
    EXPECT_NEAR(SlideOffset(Type::PremiumCurrency), ChestRewardDialog::kTopCounterOutY, 1.0f)
        << "the counter slid out 3 s after its gain";

    TapWhenReady();
    ++taps;
    EXPECT_FALSE(dialog->FinalListShowed()) << "a suitcase shows no final list";
    // Looks while the case is still dropping; the dialog itself is checked a second later, when it
    // has closed.
    game.RunSeconds(0.45);
    EXPECT_LT(suitcase->transform()->localPosition().y, -500.0f) << "the suitcase drops out of the view";
    game.RunSeconds(1.0);
    EXPECT_EQ(taps, rows + 1);
    EXPECT_FALSE(dialog->enabled());
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(perspective->CameraOn());
    EXPECT_TRUE(GUIManager::MainCamera()->enabled());
    EXPECT_FALSE(GUIManager::LockEscapeButton);
    EXPECT_EQ(dialog->ShownChest(), nullptr);
    EXPECT_EQ(refreshes, 1) << "the main page's quest button is refreshed on hide";
    EXPECT_EQ(granted, shown) << "nothing granted twice";
}

TEST_F(ChestDialogPresentation, TheSafeSlidesEachCounterInAndOutAndFliesItsGainFromTheReward) {
    auto chest = SafeChest();
    ASSERT_NE(chest, nullptr) << "the test needs a chest with a counted resource and another reward";
    CollectResourcesManager* collect = CollectResourcesManager::Instance();
    ASSERT_NE(collect, nullptr);
    chest->ShowRewardChest(nullptr, true);
    game.RunSeconds(0.2);
    ASSERT_FALSE(dialog->IsCurrentChestSuitcase());
    // One or more counters for each resting offset: two at the top, the dash counter and one at
    // the side.
    for (Type type : {Type::PrimaryCurrency, Type::PremiumCurrency, Type::DashPoint, Type::DropGiantCount}) {
        ASSERT_NE(dialog->SlidingPartOf(type), nullptr);
        EXPECT_NEAR(SlideOffset(type), OutOffset(type), 0.01f) << "counters wait out of view";
    }
    const int rows = static_cast<int>(dialog->Rewards().size());
    for (int i = 0; i < rows; ++i) {
        TapWhenReady();
        const ChestReward& reward = dialog->Rewards()[static_cast<size_t>(i)];
        const Type type = ResourceOf(reward);
        const bool counted = reward.Type() == ChestRewardType::PlayerResource && dialog->CounterOf(type);
        // Read after the tap but before its delays have passed, so the flight this reward starts
        // isn't counted yet.
        const int collects = collect->CollectsPlayed();
        // Read after the tap because the tap sets them: the first one is slower than the rest.
        const float d = dialog->giveRewardDelay, p = dialog->preparDuration;
        game.RunSeconds(d + p + 0.05);
        if (!counted) {
            EXPECT_EQ(collect->CollectsPlayed(), collects) << "only a counted resource flies";
            continue;
        }
        EXPECT_NEAR(SlideOffset(type), 0.0f, 1.0f) << EnumName(type) << " slid in";
        EXPECT_EQ(collect->CollectsPlayed(), collects + 1) << EnumName(type) << " flies to its counter";
        // Lets the counter's stay run out before the next tap, so each round starts with the
        // counter back at rest.
        game.RunSeconds(dialog->fadeoutWidgetPlayerResourcesDelay + 0.1);
        EXPECT_NEAR(SlideOffset(type), OutOffset(type), 1.0f) << EnumName(type) << " slid out again";
    }
    // With all rewards shown, this tap brings up the final list and the next one closes the
    // dialog.
    TapWhenReady();
    EXPECT_TRUE(dialog->FinalListShowed());
    TapWhenReady();
    game.RunSeconds(1.0);
    EXPECT_FALSE(dialog->enabled());
    // A chest without coins gives 0 on both sides, as a missing map entry reads as 0.
    EXPECT_EQ(granted[Type::PrimaryCurrency], Resources(*chest)[Type::PrimaryCurrency]);
}

TEST_F(ChestDialogPresentation, ResourcesDeliveredWhileTheDialogIsOpenAreNotGrantedAgain) {
    // Claiming a chest on the quest page hides the page, and the main page it returns to delivers
    // the pending rewards while the chest dialog is still open.
    auto chest = SafeChest();
    ASSERT_NE(chest, nullptr);
    const std::map<Type, int> shown = Resources(*chest);
    chest->ShowRewardChest(nullptr, true);
    // One frame opens the dialog. No tap has been made yet, so the gains checked next can only
    // come from the delivery.
    game.Frame();
    PendingRewardManager::Instance()->HandlePendingRewards();
    EXPECT_EQ(granted, shown) << "the delivery granted the chest's resources";
    // The limit of 20 taps keeps a dialog that won't close from hanging the test; the check after
    // the loop then fails.
    for (int taps = 0; taps < 20 && dialog->enabled(); ++taps)
        TapWhenReady();
    game.RunSeconds(1.0);
    EXPECT_FALSE(dialog->enabled());
    EXPECT_EQ(granted, shown) << "each resource once, however it was delivered";
}

TEST_F(ChestDialogPresentation, APendingEntryThatAlsoHoldsOtherGainsKeepsThemForTheDelivery) {
    auto chest = SafeChest();
    ASSERT_NE(chest, nullptr);
    // SafeChest guarantees a counted resource, so the map isn't empty and its first entry can be
    // used below.
    std::map<Type, int> expected = Resources(*chest);
    chest->ShowRewardChest(nullptr, true);
    // An earlier gain of the same resource still waiting for delivery.
    const Type type = expected.begin()->first;
    (*SavedDataManager::playerSave()->record().mutable_pendingrewardplayerresource())[static_cast<int>(
        type)] += 7;
    // If the chest holds 50 of the resource, the pending entry is now 57. The dialog may take only
    // its own 50 out, and the other 7 must stay for the delivery on hide. Clearing the whole entry
    // would lose them.
    expected[type] += 7;
    for (int taps = 0; taps < 20 && dialog->enabled(); ++taps)
        TapWhenReady();
    game.RunSeconds(1.0);
    EXPECT_FALSE(dialog->enabled());
    EXPECT_EQ(granted, expected) << "the chest's own amount by the dialog, the earlier one on hide";
    EXPECT_TRUE(SavedDataManager::playerSave()->record().pendingrewardplayerresource().empty());
}

// A gain and the number of icons it should send flying.
struct IconCase {
    Type type;
    int amount;
    int icons;
};

TEST_F(ChestDialogPresentation, TheSuitcaseBurstCountsItsIconsAndEndsOnce) {
    // Primary currency flies one icon per unit up to 20, so 7 gives 7 and 500 gives 20, and a
    // negative amount still gives 1. Premium currency flies 10 whether the amount is 1 or 300.
    const IconCase cases[] = {{Type::PrimaryCurrency, 1, 1},   {Type::PrimaryCurrency, 7, 7},
                              {Type::PrimaryCurrency, 20, 20}, {Type::PrimaryCurrency, 500, 20},
                              {Type::PrimaryCurrency, -5, 1},  {Type::PremiumCurrency, 1, 10},
                              {Type::PremiumCurrency, 300, 10}};
    for (const IconCase& c : cases)
        EXPECT_EQ(perspective->IconCount(c.type, c.amount), c.icons) << EnumName(c.type) << " " << c.amount;

    int texts = 0;
    // Stands in for the hook that shows the gain as text, so the calls can be counted.
    ChestFlights::gainText = [&](WidgetPlayerResource*, int, int) { ++texts; };
    WidgetPlayerResource* counter = dialog->widgetPrimary.get();
    ASSERT_NE(counter, nullptr);
    // Nothing flies: the caller still hears the end, once and at once.
    for (const IconCase& none : {IconCase{Type::PrimaryCurrency, 0, 0}, IconCase{Type::XP, 50, 0}}) {
        int done = 0;
        perspective->CollectResources(none.type, none.amount, {100, 900, 0}, counter, true, [&] { ++done; });
        // No frame has run since the call, so the callback must have come from within it. An
        // amount of zero and a resource that doesn't fly, here XP, both end this way.
        EXPECT_EQ(done, 1);
        EXPECT_EQ(perspective->IconsInFlight(), 0);
    }
    int done = 0;
    perspective->CollectResources(Type::PrimaryCurrency, 50, {100, 900, 0}, counter, true, [&] { ++done; });
    // 50 units are capped at 20 icons.
    EXPECT_EQ(perspective->IconsInFlight(), 20);
    game.RunSeconds(0.5);
    // Some icons are still in the air after half a second, so the end must not be reported yet.
    EXPECT_EQ(done, 0);
    game.RunSeconds(2.0);
    EXPECT_EQ(perspective->IconsInFlight(), 0);
    EXPECT_EQ(done, 1) << "the end once the last icon has landed";
    EXPECT_EQ(texts, 1) << "the first icon to land shows the gain";
    // A single icon only lands.
    perspective->CollectResources(Type::PrimaryCurrency, 1, {100, 900, 0}, counter, true, [&] { ++done; });
    game.RunSeconds(2.5);
    // The counter carries on from the burst above, so 2 means one more end. The text count stays
    // at 1, as a lone icon shows no gain text.
    EXPECT_EQ(done, 2);
    EXPECT_EQ(texts, 1);
}

TEST_F(ChestDialogPresentation, TheSuitcaseLeavesTheViewScaledBackOnItsRestingLayer) {
    auto chest = ChestManager::GenerateChest("shop_cash_2", "Presentation");
    ASSERT_NE(chest, nullptr);
    // Works on a copy, so the moves, scaling and layer changes don't touch the object the chest
    // was generated with.
    engine::GameObject* copy = game.engine().scene().Instantiate(chest->ChestObject()->gameObject(), nullptr);
    auto* suitcase = copy->GetComponent<ChestDisplay>();
    perspective->ShowChest(suitcase);
    EXPECT_TRUE(perspective->CameraOn());
    int done = 0;
    perspective->HideChest(suitcase, [&] { ++done; });
    // The hide is still under way at 0.3 s and done by 0.7 s; the callback must come once, after
    // the drop.
    game.RunSeconds(0.3);
    EXPECT_EQ(done, 0);
    game.RunSeconds(0.4);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(suitcase->transform()->localPosition().y, PerspectiveChestManager::kHideDropY);
    // The view enlarges or shrinks the model for its own camera, so leaving must put the normal
    // suitcase scale back.
    EXPECT_FLOAT_EQ(suitcase->normalClose->transform()->localScale().x, ChestDisplay::kSuitcaseScale);
    EXPECT_EQ(copy->layer(), PerspectiveChestManager::RESTING_LAYER);
    EXPECT_FALSE(perspective->CameraOn());
    // The test made this copy itself, so it also removes it.
    engine::Object::Destroy(copy);
}

}  // namespace
