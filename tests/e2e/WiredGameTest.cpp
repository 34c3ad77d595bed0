// Boots the whole game through the harness, as a player's run would, and checks that every unit the
// scene wires in is present and acts.
#include <gtest/gtest.h>

#include <vector>

#include "app/device/PerformanceTracker.h"
#include "app/framework/input/InputManager.h"
#include "app/framework/resources/ResourceManager.h"
#include "app/framework/resources/SpawnPoolManager.h"
#include "app/framework/routines/ComponentProxy.h"
#include "app/framework/routines/RoutineManager.h"
#include "app/gui/GUIManager.h"
#include "app/host/FlurryAnalysis.h"
#include "app/tutorials/TutorialManager.h"
#include "app/widgets/IPagedList.h"
#include "app/widgets/Zv_DragScrollView.h"
#include "content/machine/TolvaneGeometry.h"
#include "content/scene/SceneResources.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "data/progression/WidgetPlayerResource.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "data/screens/LevelPage.h"
#include "data/screens/VIPDialog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "hud/page/MainPage.h"
#include "hud/page/PopupManager.h"
#include "machine/coins/Coin.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/drop/CoinDropButton.h"
#include "machine/drop/TapHereIndicator.h"
#include "machine/field/ItemCollectable.h"
#include "machine/field/ItemStorage.h"
#include "machine/plow/Plow.h"
#include "prizes/lines/PrizeManager.h"
#include "root/startup/AppMain.h"
#include "store/shop/NotEnoughCoinDialog.h"
#include "store/shop/ShopDialog.h"
#include "tests/support/GameHarness.h"

namespace {

// gtest builds a new fixture object for each test, so each body gets its own harness, and what one
// test does to the wallet or the tutorials is done to its own run.
class WiredGameTest : public ::testing::Test {
protected:
    // The bodies read the managers' instances and the open machine straight away, so the loading
    // has to be finished before they begin.
    void SetUp() override {
        game.Start();
        game.RunUntilLoaded();
    }

    GameHarness game;
};

TEST_F(WiredGameTest, CamerasAndUIRootAreInTheScene) {
    engine::Camera* main = GUIManager::MainCamera();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(engine::Camera::main(), main);
    EXPECT_FALSE(main->orthographic);
    // The GUI manager gave it the field of view of a 540 x 960 screen.
    EXPECT_FLOAT_EQ(main->fieldOfView, GUIManager::FIELD_OF_VIEW);
    // The main camera's mask must leave out the UI layer's bit, so that pages and dialogs are left
    // to the UI camera.
    EXPECT_EQ(main->cullingMask & (1u << engine::UIRoot::kLayer), 0u);

    ASSERT_NE(GUIManager::UIRoot(), nullptr);
    engine::UICamera* ui = GUIManager::UiCamera();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->cachedCamera(), nullptr);
    EXPECT_GT(ui->cachedCamera()->depth, main->depth);
    // Every page and dialog lies on the UI layer, where the UI camera looks.
    for (const auto& popup : GUIManager::Instance()->allPopups)
        EXPECT_EQ(popup->gameObject()->layer(), engine::UIRoot::kLayer) << popup->gameObject()->name();

    // World and UI positions convert through the two cameras: the middle of the screen is the UI's
    // origin.
    const engine::Vector3 centre = main->ScreenToWorldPoint({270.0f, 480.0f, 5.0f});
    // The point (270, 480) is half of 540 x 960, at a depth of 5 from the main camera. The half
    // unit of tolerance below leaves room for rounding in the two conversions.
    const engine::Vector3 ui_point = GUIManager::Instance()->WordToUiPosition(centre);
    EXPECT_NEAR(ui_point.x, 0.0f, 0.5f);
    EXPECT_NEAR(ui_point.y, 0.0f, 0.5f);
}

TEST_F(WiredGameTest, ATapOnTheMachineReachesTheTouchPipeline) {
    InputManager* input = InputManager::Instance();
    ASSERT_NE(input, nullptr);
    // The object found by name and the one behind the instance must be the same; a second input
    // manager in the scene could make them differ.
    EXPECT_EQ(game.engine().scene().Find(InputManager::INPUT_MANAGER_NAME), input->gameObject());
    // Touches pass through the coins on the field.
    EXPECT_NE(input->IgnoredLayerMask() & (1u << 9), 0u);

    std::vector<engine::GameObject*> touched;
    InputManager::add_OnTouchResultEvent(nullptr, [&](const std::vector<TouchResult>& list) {
        // Only the Began phase is recorded, so a tap that also reports its later phases still
        // counts once.
        for (const TouchResult& result : list)
            if (result.Phase() == TouchPhase::Began)
                touched.push_back(result.TouchedObject());
    });
    Machine* machine = MachineManager::CurrentMachine();
    ASSERT_NE(machine, nullptr);
    // The drop zone over the back of the field takes the player's taps.
    ASSERT_FALSE(machine->coinDropButtons.empty());
    CoinDropButton* zone = machine->coinDropButtons.front().get();
    ASSERT_NE(zone, nullptr);
    ASSERT_TRUE(game.TapWorldPoint({0.0f, tolvane::kDropStripY, 0.5f}));
    // One tap gives one touched object, and it is the zone itself: a coin or another collider
    // taking the tap would show up in the next check.
    ASSERT_EQ(touched.size(), 1u);
    EXPECT_EQ(touched[0], zone->gameObject());
}

TEST_F(WiredGameTest, TheGuiSoundsAndTheMusicAreThere) {
    GUIManager* gui = GUIManager::Instance();
    for (const auto& clip :
         {GUIManager::OpenChestClip(), GUIManager::ButtonClick(), GUIManager::ButtonSkillClick(),
          GUIManager::UpgradeClip(), GUIManager::PurchaseSuccessClip(), GUIManager::LevelUpClip(),
          GUIManager::OutOfCoinClip(), GUIManager::SpinWheelClip(), GUIManager::BonusQuestClip(),
          GUIManager::SmashEggClip(), GUIManager::SpecialCollectClip()}) {
        // A clip must exist and hold samples; an empty clip would pass the null check and still be
        // silent.
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->samples(), 0);
    }
    engine::AudioSource* source = gui->guiAudioSource.get();
    ASSERT_NE(source, nullptr);
    // Sets the sound effects on in the save record, so that the click below does not depend on
    // what the new save holds.
    SavedDataManager::playerSave()->record().set_sfxon(true);
    // Any button pressed down clicks.
    auto* button = game.engine().scene().CreateGameObject("Button")->AddComponent<engine::UIButton>();
    // This button was made after the start-up and the test gives it no sound of its own, so the
    // click has to come from wiring that covers buttons in general.
    button->OnPress(true);
    EXPECT_TRUE(source->isPlaying());

    engine::AudioSource* music = AppMain::Instance()->BGMAudioClip.get();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->clip, nullptr);
    EXPECT_TRUE(music->loop);
    // Music is first switched on explicitly, so that the check after the switch-off shows a source
    // that stopped and not one that never played.
    AppMain::Instance()->SetBGMState(true);
    EXPECT_TRUE(music->isPlaying());
    AppMain::Instance()->SetBGMState(false);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(WiredGameTest, APromptShowsOverTheGameAndATapOnTheScreenDismissesIt) {
    TutorialManager* tutorials = TutorialManager::Instance();
    ASSERT_NE(tutorials, nullptr);
    ASSERT_NE(tutorials->ButtonScreen(), nullptr);
    ASSERT_NE(tutorials->Mask(), nullptr);
    ASSERT_NE(tutorials->TutorialPanel(), nullptr);
    // A prompt the scene fails to wire would otherwise come to light only when the game first
    // wants to show it.
    for (TutorialPrompt* prompt :
         {TutorialManager::NotEnoughCoinTutorial(), TutorialManager::CoinAttackTutorial(),
          TutorialManager::GiantCoinVideoTutorial(), TutorialManager::CoinWallVideoTutorial(),
          TutorialManager::CoinShowerVideoTutorial(), TutorialManager::ShakeSystemTutorial(),
          TutorialManager::DailyQuestTutorial(), TutorialManager::SpinWheelSpinTutorial(),
          TutorialManager::SpinWheelVideoTutorial(), TutorialManager::PiggyBankTutorial()})
        ASSERT_NE(prompt, nullptr);

    TutorialPrompt* prompt = TutorialManager::NotEnoughCoinTutorial();
    bool dismissed = false;
    // The callback sets a local flag by reference, which separates a prompt that was really
    // dismissed from one that merely vanished.
    tutorials->show_tutorial(prompt, [&] { dismissed = true; });
    game.RunFrames(3);
    ASSERT_TRUE(TutorialManager::IsTutorialShowing());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);  // the game waits while the prompt is up
    engine::GameObject* shown = tutorials->TutorialObject()->gameObject();
    EXPECT_EQ(shown->layer(), engine::UIRoot::kLayer);
    EXPECT_TRUE(tutorials->ButtonScreen()->gameObject()->activeInHierarchy());
    EXPECT_TRUE(tutorials->Mask()->gameObject()->activeInHierarchy());

    // The time scale is 0 here, so the delay has to run on unscaled time. With a delayTime of 1,
    // for example, the tap comes after 1.2 s; the extra 0.2 s keeps it clear of the boundary.
    game.RunSeconds(prompt->delayTime + 0.2);  // the screen button takes taps after the delay
    // The tap lies far from the middle of the screen, since the button has to take it wherever it
    // falls.
    game.TapScreenPoint({270.0f, 100.0f});
    EXPECT_TRUE(dismissed);
    EXPECT_FALSE(TutorialManager::IsTutorialShowing());
    // Dismissing must undo all that showing did: the prompt is marked as seen, the clock runs
    // again and popups are allowed again.
    EXPECT_TRUE(tutorials->get_has_been_shown(prompt));
    EXPECT_GT(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(PopupManager::Instance()->PopupsDisabled());
}

TEST_F(WiredGameTest, StatisticsCountXpWhileTheSwitchIsOn) {
    PerformanceTracker* tracker = PerformanceTracker::Instance();
    ASSERT_NE(tracker, nullptr);
    Progression::Instance()->add_xp(5, false);
    // The first 5 XP come while the switch is off and must leave no trace: the later count is 7,
    // not 12.
    EXPECT_EQ(tracker->xpCount, 0);
    AppMain::Instance()->turnOnStatistic = true;
    Progression::Instance()->add_xp(7, false);
    EXPECT_EQ(tracker->xpCount, 7);
}

TEST_F(WiredGameTest, TheLevelPageCountersOpenTheShopOnTheirTab) {
    LevelPage* page = GUIManager::LevelPage();
    ASSERT_NE(page, nullptr);
    auto* shop = dynamic_cast<ShopDialog*>(GUIManager::ShopDialog());
    ASSERT_NE(shop, nullptr);
    page->Show(nullptr);
    game.RunFrames(2);
    // Calls the click handler directly, so this checks the button's wiring to the shop and not the
    // touch path.
    page->button_PrimaryCurrency->OnClick();
    EXPECT_TRUE(shop->enabled());
    EXPECT_EQ(shop->CurrentTab(), ShopDataType::Coin);
    // The shop is still open from the first click, so this one has to change the tab of an open
    // dialog.
    page->button_PremiumCurrency->OnClick();
    EXPECT_EQ(shop->CurrentTab(), ShopDataType::Cash);
}

TEST_F(WiredGameTest, ASwipeOverTheVipListPagesIt) {
    VIPDialog* vip = GUIManager::VIPDialog();
    ASSERT_NE(vip, nullptr);
    // The list is paged through this interface, so the dialog has to implement it for the drag
    // area's pages handle to point at it.
    ASSERT_NE(dynamic_cast<IPagedList*>(vip), nullptr);
    engine::GameObject* area =
        vip->gameObject()->transform()->Find("Window/ScrollView/DragArea")->gameObject();
    auto* paging = area->GetComponent<Zv_DragScrollView>();
    ASSERT_NE(paging, nullptr);
    EXPECT_EQ(paging->pages.get(), vip);
    // At least two entries are needed, or index 1 would not exist and the swipe could not move.
    ASSERT_GT(vip->TotalItemCount(), 1);
    // Starts from a known index: the swipe of -30 then leads from 0 to 1, and the swipe of +30
    // back to 0.
    vip->set_CurrentIndex(0);
    // One swipe is a press, a drag and a release, in that order; the index is read only after the
    // release.
    paging->OnPress(true);
    paging->OnDrag({-30.0f, 0.0f});  // to the left: the next level
    paging->OnPress(false);
    EXPECT_EQ(vip->CurrentIndex(), 1);
    paging->OnPress(true);
    paging->OnDrag({30.0f, 0.0f});
    paging->OnPress(false);
    EXPECT_EQ(vip->CurrentIndex(), 0);
}

TEST_F(WiredGameTest, ResourcesLoadByIdAndTheSpawnPoolsArePrefilled) {
    ASSERT_NE(ResourceManager::Instance(), nullptr);
    // The capture has to be in place before the first create, so that a complaint about missing
    // records during the load is caught.
    engine::LogCapture log;
    engine::GameObject* parent = game.engine().scene().CreateGameObject("Holder");
    engine::GameObject* icon = ResourceManager::Instance()->create(ResourceID(content::ResourceIds::IconCoin),
                                                                   parent->transform(), true);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->name(), "IconCoin");
    EXPECT_EQ(icon->transform()->parent(), parent->transform());
    EXPECT_FALSE(log.Contains("ResourceRecords.asset does not exists!"));

    SpawnPoolManager* pools = SpawnPoolManager::Instance();
    ASSERT_NE(pools, nullptr);
    // The template identifies the pool: Spawn is given the template and hands out a copy, and the
    // name check below relies on that link.
    const engine::GameObject* icon_template =
        ResourceManager::Instance()->load_template(ResourceID(content::ResourceIds::IconCoin));
    engine::GameObject* spawned = pools->Spawn(icon_template, true);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->name(), "IconCoin");  // a pooled object keeps its template's name
    EXPECT_EQ(spawned->transform()->parent(), pools->transform());  // made at start-up, not now
    pools->Despawn(spawned);
    // Despawn switches the object off and does not destroy it, which is why the pointer can still
    // be read here.
    EXPECT_FALSE(spawned->activeSelf());
}

TEST_F(WiredGameTest, FrameworkServicesAndShellSwitchesAreInPlace) {
    engine::Scene& scene = game.engine().scene();
    EXPECT_NE(scene.Find(RoutineManager::ROUTINE_MANAGER_NAME), nullptr);
    EXPECT_EQ(RoutineManager::Instance()->gameObject(), scene.Find(RoutineManager::ROUTINE_MANAGER_NAME));
    EXPECT_EQ(ComponentProxy::Instance()->gameObject(), scene.Find(ComponentProxy::PROXY_OBJECT_NAME));
    // The main page's show has completed by the end of the loading.
    EXPECT_TRUE(GUIManager::MainPage()->IsShowingAnimationComplete());
    EXPECT_FALSE(SavedDataManager::PlayerSave::ShowSavedDataLog());
}

// Stands outside the fixture because the switch has to be set before Start, and the fixture's
// SetUp has already started its game by the time a body runs.
TEST(WiredGameSwitches, TheSaveLogFollowsTheSceneSwitch) {
    GameHarness::Options options;
    options.before_start = [](engine::Scene&) { AppMain::Instance()->ShowSavedDataLog = true; };
    GameHarness game(options);
    game.Start();
    EXPECT_TRUE(SavedDataManager::PlayerSave::ShowSavedDataLog());
    game.Shutdown();
    // The setting is static and outlives the game, so it is put back; a later test in the same
    // process that expects the log to be off would otherwise fail.
    SavedDataManager::PlayerSave::SetShowSavedDataLog(false);
}

TEST_F(WiredGameTest, APrizeTheCollectorHasDelistedLeavesTheField) {
    engine::GameObject* prize = game.engine().scene().CreateGameObject("Prize");
    auto* item = prize->AddComponent<ItemCollectable>();
    item->SetItemCollectableID({"Prize", "", ""});  // a prize of no line: removed uncounted
    // The handle turns false once the object is destroyed, whereas the raw pointer would be left
    // dangling and could not be checked.
    engine::Handle<engine::GameObject> handle(prize);
    PrizeManager::Instance()->collect_item(item);
    // The removal is looked for after a full frame, not straight after the collecting call.
    game.Frame();
    EXPECT_FALSE(handle);
}

}  // namespace

namespace {

TEST_F(WiredGameTest, TheTapHereHintBlinksOverTheDropStrip) {
    Machine* machine = MachineManager::CurrentMachine();
    ASSERT_NE(machine, nullptr);
    engine::Transform* found = machine->transform()->Find("TapHereIndicator");
    ASSERT_NE(found, nullptr);
    auto* hint = found->gameObject()->GetComponent<TapHereIndicator>();
    ASSERT_NE(hint, nullptr);
    // Active and visible are different things: the hint stays active all along while its renderer
    // goes on and off.
    EXPECT_TRUE(hint->IsActive());
    auto* renderer = found->gameObject()->GetComponent<engine::Renderer>();
    ASSERT_NE(renderer, nullptr);
    // Samples the renderer 12 times, 0.25 s apart, over 3 s. Both counts must be above 0, so a
    // hint that is always lit fails just as one that is never lit does.
    int on = 0, off = 0;
    for (int i = 0; i < 12; ++i) {
        game.RunSeconds(0.25);
        (renderer->enabled() ? on : off) += 1;
    }
    EXPECT_GT(on, 0);
    EXPECT_GT(off, 0);
}

TEST_F(WiredGameTest, TheFirstDropEndsTheTapHereHintForGood) {
    Machine* machine = MachineManager::CurrentMachine();
    ASSERT_NE(machine, nullptr);
    // Taken from the machine's own handle, not by searching the scene, since this handle is how
    // the machine reaches the hint; the name check then ties it to the object over the strip.
    TapHereIndicator* hint = machine->tapHereIndicator.get();
    ASSERT_NE(hint, nullptr) << "the machine's tapHereIndicator is not the hint over its drop strip";
    EXPECT_EQ(hint->gameObject()->name(), "TapHereIndicator");
    EXPECT_FALSE(machine->TapHereHidden());
    auto* renderer = hint->gameObject()->GetComponent<engine::Renderer>();
    ASSERT_NE(renderer, nullptr);

    const int wallet = PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency);
    ASSERT_TRUE(game.TapWorldPoint({0.2f, tolvane::kDropStripY, 0.3f}));
    // A smaller balance proves that a coin was really paid for. Without that, the checks on the
    // hint would say nothing about a drop.
    ASSERT_LT(PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency), wallet)
        << "the tap dropped no coin";

    EXPECT_FALSE(hint->IsActive());
    EXPECT_TRUE(machine->TapHereHidden());
    // Watches for 2 s in steps of 0.25 s, since a single look could fall into the dark half of a
    // blink. The failure message gives the time: i = 3 reads as 1 s after the drop.
    for (int i = 0; i < 8; ++i) {
        game.RunSeconds(0.25);
        EXPECT_FALSE(renderer->enabled())
            << "the hint blinked again " << (i + 1) * 0.25 << " s after the drop";
    }
}

TEST_F(WiredGameTest, TheHudCountsTheWalletAndAnEmptyWalletOpensTheOutOfCoinsDialogOnceASecond) {
    MainPage* page = GUIManager::MainPage();
    ASSERT_NE(page, nullptr);
    WidgetPlayerResource* counter = page->widgetPrimary.get();
    ASSERT_NE(counter, nullptr) << "the HUD shows no coin counter";
    engine::UILabel* label = counter->m_label.get();
    ASSERT_NE(label, nullptr);
    const int wallet = PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency);
    // The label shows the plain digits without separators, as std::to_string writes them.
    EXPECT_EQ(label->text(), std::to_string(wallet));

    auto* dialog = dynamic_cast<NotEnoughCoinDialog*>(GUIManager::NotEnoughCoinDialog());
    ASSERT_NE(dialog, nullptr) << "the scene has no out-of-coins dialog";
    // A player who has seen the out-of-coins prompt (its first showing stops the clock over the dialog).
    TutorialManager::Instance()->set_has_been_shown(TutorialManager::NotEnoughCoinTutorial(), true);
    // Taking away the exact balance leaves 0, whatever a new player starts with.
    PlayerStats::AddAmount(PlayerResourceType::PrimaryCurrency, -wallet, PlayerResourceChangeType::Debug);
    // Gives the counter time to come down to the new balance before its text is read.
    game.RunSeconds(1.5);
    EXPECT_EQ(label->text(), "0");

    const engine::Vector3 strip{0.0f, tolvane::kDropStripY, 0.3f};
    ASSERT_TRUE(game.TapWorldPoint(strip));
    EXPECT_EQ(dialog->ShowCount(), 1);
    EXPECT_EQ(GUIPopup::CurrentPopup(), dialog);
    EXPECT_TRUE(dialog->gameObject()->activeSelf());
    game.RunSeconds(0.5);
    // Closed and tapped again within the second: the dialog stays shut.
    dialog->OnBackButtonClickBase();
    // Counted from the first tap, the dialog is closed at about 0.5 s and tapped again at 0.6 s,
    // which is too early. The tap after one more second comes at 1.6 s, past the limit, and raises
    // the count to 2.
    game.RunSeconds(0.1);
    ASSERT_TRUE(game.TapWorldPoint(strip));
    EXPECT_EQ(dialog->ShowCount(), 1);
    // A second later it opens again; no coin was charged or dropped meanwhile.
    game.RunSeconds(1.0);
    ASSERT_TRUE(game.TapWorldPoint(strip));
    EXPECT_EQ(dialog->ShowCount(), 2);
    // Still exactly 0: none of the three taps may take the balance below zero.
    EXPECT_EQ(PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency), 0);
}

TEST_F(WiredGameTest, StoredLevelUpRewardCoinsDropOntoTheMachineUntilItCloses) {
    Progression* progression = Progression::Instance();
    ASSERT_NE(progression, nullptr);
    // The open machine supplies this dropper, and the rest of the test depends on it, so the test
    // stops here when it is not set.
    ASSERT_TRUE(progression->rewardCoinDropper) << "the open machine drops no level-up reward coins";
    SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    ASSERT_NE(save, nullptr);
    // Puts a reward straight into the save record, so no level has to be gained;
    // HandleLevelUpReward then takes its work from there.
    auto store = [&](const char* coin_id, int amount) {
        auto* reward = save->record().add_leveluprewards();
        reward->set_rewardtype(coinpusher::save::LevelUpRewardInfo_ChestRewardType_Coin);
        reward->set_rewardid(coin_id);
        reward->set_rewardamount(amount);
    };
    // Reward coins of one id on the field (the pile's own coins come and go over the edge meanwhile).
    auto coins_of = [](const char* data_id) {
        int count = 0;
        for (ItemCollectable* item : ItemStorage::Instance()->CollectablesOnField()) {
            const auto* coin = dynamic_cast<const Coin*>(item);
            // The condition adds 0 or 1, and an item that is no coin gives a null cast and adds 0.
            // Ordinary ids count only when spawned as a chest reward, while \"1001\" counts with
            // whatever spawn type it has, because it arrives by another way.
            count += coin && coin->DataID() == data_id &&
                     (coin->SpawnType() == CoinSpawnType::RewardedChest || coin->DataID() == "1001");
        }
        return count;
    };

    // Three gold coins and a silver coin come down over the field, one every half second.
    store("1005", 3);
    store("1010", 1);
    // The counts are taken before the rewards are handled, so the checks below compare differences
    // and not totals.
    const int gold = coins_of("1005"), silver = coins_of("1010");
    progression->HandleLevelUpReward();
    // Four coins at one every half second need at most 2 s; the rest is time to spare.
    game.RunSeconds(2.5);
    EXPECT_EQ(coins_of("1005"), gold + 3);
    EXPECT_EQ(coins_of("1010"), silver + 1);
    // A reward that has been paid out must leave the record, or it would be paid again the next
    // time.
    EXPECT_EQ(save->record().leveluprewards_size(), 0);

    // The giant coin of a level chest comes through the dropped giant coin.
    const int giants = coins_of("1001");
    store("1001", 1);
    progression->HandleLevelUpReward();
    game.RunSeconds(2.5);
    EXPECT_EQ(coins_of("1001"), giants + 1);

    // A closed machine takes no more: the reward stays stored for the next one.
    MachineManager::Instance()->CloseMachine();
    // Closing the machine has to clear the dropper, or a later reward would be sent to a machine
    // that is no longer there.
    EXPECT_FALSE(progression->rewardCoinDropper);
    store("1005", 2);
    progression->HandleLevelUpReward();
    // In 1.5 s, three drops could have happened at the usual pace, so a reward still in the record
    // has really been held back.
    game.RunSeconds(1.5);
    // Has to stop the test on failure, since the next line reads entry 0. The amount must still be
    // the full 2, not a partly paid rest.
    ASSERT_EQ(save->record().leveluprewards_size(), 1);
    EXPECT_EQ(save->record().leveluprewards(0).rewardamount(), 2);
}

}  // namespace
