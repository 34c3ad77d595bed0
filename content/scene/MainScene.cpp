/*
 * Builds the "Main" scene in code when it loads, in three passes: framework services, then
 * managers, then the UI. The manager pass puts each manager on a named scene object and fills some
 * of them with content right after creating them. It hands nothing directly to the UI pass, which
 * finds the managers it needs through their Instance() accessors or by object name and so has to
 * run after it. In the UI pass GUIManager is the shared hub: cameras, main page and message dialog
 * are stored on it, and later builders receive it or its main page.
 */
#include "content/scene/MainScene.h"

#include "content/machine/MachineTolvane.h"
#include "content/machine/TapHereHint.h"
#include "content/scene/SceneResources.h"
#include "content/scene/SceneServices.h"
#include "content/scene/SceneViews.h"
#include "content/screens/SpriteAtlas.h"
#include "content/screens/StoreScreens.h"
#include "content/screens/TutorialPrompts.h"
#include "content/special/FirstSpawns.h"

#include "app/framework/input/InputManager.h"
#include "app/framework/resources/SpawnPoolManager.h"
#include "app/framework/time/TimeManager.h"
#include "app/gui/GUIManager.h"
#include "app/gui/MessageDialog.h"
#include "app/host/Platform.h"
#include "app/tutorials/TutorialManager.h"
#include "content/badges/BadgePieces.h"
#include "content/chests/ChestModels.h"
#include "content/chests/PerspectiveChestView.h"
#include "content/chests/RewardBoxContent.h"
#include "content/commands/CelebrationBoosts.h"
#include "content/commands/CelebrationOverlays.h"
#include "content/commands/TimedBoostsContent.h"
#include "content/effects/CoinEffectsContent.h"
#include "content/effects/MachineFeedback.h"
#include "content/effects/ShakeButtonScreen.h"
#include "content/prizes/PrizeLines.h"
#include "content/screens/DailyQuestScreens.h"
#include "content/screens/FlyoffContent.h"
#include "content/screens/LevelScreens.h"
#include "content/screens/LoadingScreens.h"
#include "content/screens/MachinePopups.h"
#include "content/screens/MainPageScreen.h"
#include "content/screens/RegenScreens.h"
#include "content/screens/SystemDialogs.h"
#include "content/themes/MachineThemePageContent.h"
#include "content/themes/MachineThemeSkins.h"
#include "content/tower/CoinTowerContent.h"
#include "daily/piggy/PiggyBankManager.h"
#include "daily/quests/DailyQuestManager.h"
#include "daily/regen/RegenManager.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRoot.h"
#include "hud/flyoffs/CollectResourcesManager.h"
#include "hud/flyoffs/FlyoffManager.h"
#include "hud/page/LoadingCosmetic.h"
#include "hud/page/MainPage.h"
#include "hud/page/PopupManager.h"
#include "machine/coins/CoinManager.h"
#include "machine/commands/SpecialCollectEffectManager.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/core/ServiceLocator.h"
#include "machine/drop/AutoCoinDropper.h"
#include "machine/drop/CoinDropKey.h"
#include "machine/drop/CoinDropSystem.h"
#include "machine/effects/CoinEffectGiant.h"
#include "machine/effects/CoinEffectGift.h"
#include "machine/effects/EarthquakeSystem.h"
#include "machine/field/ItemLayers.h"
#include "machine/field/ItemStorage.h"
#include "machine/shake/ShakeSystem.h"
#include "machine/special/CoinBonusSystem.h"
#include "machine/special/FTUESpawnManager.h"
#include "machine/tower/CoinTowerCreator.h"
#include "machine/tower/CoinTowerLayers.h"
#include "prizes/badges/BadgeManager.h"
#include "prizes/lines/BonusSystem.h"
#include "prizes/lines/PrizeManager.h"
#include "prizes/lines/PrizelineSpawnEffect.h"
#include "prizes/lines/PrizelineSpawnPremiumItem.h"
#include "rewards/bonusitems/BonusItemSlideInButtonsManager.h"
#include "rewards/bonusitems/BonusItemsManager.h"
#include "rewards/bonusitems/BonusItemsSale.h"
#include "rewards/boosts/BoostManager.h"
#include "rewards/chests/ChestManager.h"
#include "rewards/chests/PerspectiveChestManager.h"
#include "rewards/delivery/MysteryBoxManager.h"
#include "rewards/delivery/PendingRewardManager.h"
#include "rewards/delivery/RewardBoxManager.h"
#include "root/startup/AppMain.h"
#include "root/startup/StateScript.h"
#include "store/ads/IdleInterstitial.h"
#include "store/ads/IncentiveManager.h"
#include "store/ads/IncentivizedInfo.h"
#include "store/shop/IAPManager.h"
#include "store/shop/OfferPackManager.h"

namespace content {
namespace {

// Returns the new component so the caller can fill it in or wire it up at once. The name is more
// than a label: BuildGUI finds the reward box manager by its object name.
template <class T>
T* AddManager(engine::Scene& scene, const char* name) {
    return scene.CreateGameObject(name)->AddComponent<T>();
}

// Hangs the dialog under the UI root and appends it to the manager's allPopups, so the list
// follows the order of the calls. Fields of the dialog itself, such as MessageDialog's window, are
// left to the caller.
template <class T>
T* AddDialog(engine::GameObject* ui_root, const char* name, GUIManager* gui) {
    T* dialog = ui_root->CreateChild(name)->AddComponent<T>();
    gui->allPopups.emplace_back(dialog);
    return dialog;
}

// The touch pipeline. Touches pass through the items on the field and the coin tower's parts, so a
// tap over a coin still reaches the drop zone below it.
void BuildInputManager(engine::Scene& scene) {
    auto* input = AddManager<InputManager>(scene, InputManager::INPUT_MANAGER_NAME);
    // The assignment sets the whole list at once, so a new layer that touches should pass through
    // has to be added here.
    input->m_layers_to_ignore = {ItemLayers::Field, ItemLayers::TowerOverlap, CoinTowerLayers::TowerBox,
                                 CoinTowerLayers::TowerCapsule, CoinTowerLayers::TowerCoin};
}

// Keeps a pointer to each manager that a later step needs. A content builder runs once everything
// it takes exists, so moving a line up can break a step that uses the machine, the prize manager
// or the first-spawn manager.
void BuildManagers(engine::Scene& scene) {
    // The bridge first: it reads the host activity when created.
    AddManager<Platform>(scene, Platform::OBJECT_NAME);
    AppMain* app = AddManager<AppMain>(scene, "AppMain");
    BuildInputManager(scene);
    app->idleInterstitial = AddManager<IdleInterstitial>(scene, "IdleInterstitial");
    // Managers in the order of the start-up list.
    AddManager<ServiceLocator>(scene, "ServiceLocator");
    AddManager<PendingRewardManager>(scene, "PendingRewardManager");
    // The pools are filled as soon as they exist. BuildSpawnPools looks the icon templates up by
    // path at that moment, so RegisterResources has to have run before this line.
    BuildSpawnPools(*AddManager<SpawnPoolManager>(scene, "SpawnPoolManager"));
    AddManager<Progression>(scene, "Progression");
    AddManager<PlayerStats>(scene, "PlayerStats");
    AddManager<PiggyBankManager>(scene, "PiggyBankManager");
    AddManager<BonusSystem>(scene, "BonusSystem");
    BoostManager* boosts = AddManager<BoostManager>(scene, "BoostManager");
    BuildCelebrationBoosts(boosts);
    BuildTimedBoosts(boosts);
    PrizeManager* prizes = AddManager<PrizeManager>(scene, "PrizeManager");
    // The lines are filled in here, well before AuthorFirstPrize is given the same manager further
    // down.
    content::prizes::BuildPrizeLines(prizes);
    AddManager<RegenManager>(scene, "RegenManager");
    AddManager<IncentivizedInfo>(scene, "IncentivizedInfo");
    AddManager<StateScript>(scene, "StateScript");
    AddManager<ShakeSystem>(scene, "ShakeSystem");
    BuildBadgePieces(*AddManager<BadgeManager>(scene, "BadgeManager"));
    AddManager<SpecialCollectEffectManager>(scene, "SpecialCollectEffectManager");
    AddManager<CoinDropSystem>(scene, "CoinDropSystem");
    AddManager<AutoCoinDropper>(scene, "AutoCoinDropper");
    AddManager<CoinDropKey>(scene, "CoinDropKey");
    MachineManager* machines = AddManager<MachineManager>(scene, "MachineManager");
    // The machine is built from the MachineManager's own object. The steps from here to the tap
    // hint take the returned machine or its object, so they can't move above this line.
    Machine* tolvane = BuildMachineTolvane(machines->gameObject());
    BuildCoinTowerMachineParts(tolvane->gameObject());
    AttachCelebrationRewards(tolvane->gameObject());
    AttachTimedBoostRewards(tolvane);
    BuildMachineThemes(tolvane->gameObject());
    BuildMachineFeedback(tolvane->gameObject(), tolvane);
    tolvane->tapHereIndicator = BuildTapHereHint(tolvane->gameObject());
    // The entry stores a pointer to the machine, not a copy, and leaves its third field empty. A
    // second machine would need its own entry here as well as its own build steps.
    machines->machineDatas.push_back({"Tolvane", tolvane, {}});
    BuildCoinTowerCreator(AddManager<CoinTowerCreator>(scene, "CoinTowerCreator"));
    AddManager<TutorialManager>(scene, "TutorialManager");
    BuildOfferPacks(AddManager<OfferPackManager>(scene, "OfferPackManager"));
    AddManager<IncentiveManager>(scene, "IncentiveManager");
    FTUESpawnManager* first_spawns = AddManager<FTUESpawnManager>(scene, "FTUESpawnManager");
    // First spawns need both their manager and the machine, which is why they are set up here and
    // not beside either one.
    AuthorFirstSpawns(first_spawns, tolvane);
    content::prizes::AuthorFirstPrize(first_spawns, prizes);
    AddManager<IAPManager>(scene, "IAPManager");
    ChestManager* chests = AddManager<ChestManager>(scene, "ChestManager");
    BuildChestDisplayTemplates(chests->gameObject(), *chests);
    AddManager<DailyQuestManager>(scene, "DailyQuestManager");
    AddManager<TimeManager>(scene, "TimeManager");
    AddManager<BonusItemSlideInButtonsManager>(scene, "BonusItemSlideInButtonsManager");
    AddManager<CollectResourcesManager>(scene, "CollectResourcesManager");
    // BuildGUI looks this object up by the same string. If the two names differ, the lookup finds
    // nothing and the reward box content is skipped without an error.
    AddManager<RewardBoxManager>(scene, "RewardBoxManager");
    AddManager<PerspectiveChestManager>(scene, "PerspectiveChestManager");
    // Set up after the machine loads, or in the deferred list.
    AddManager<FlyoffManager>(scene, "FlyoffManager");
    AddManager<ItemStorage>(scene, "ItemStorage");
    AddManager<CoinManager>(scene, "CoinManager");
    AddManager<BonusItemsSale>(scene, "BonusItemsSale");
    AddManager<BonusItemsManager>(scene, "BonusItemsManager");
    AddManager<PopupManager>(scene, "PopupManager");
    AddManager<CoinBonusSystem>(scene, "CoinBonusSystem");
    AddManager<EarthquakeSystem>(scene, "EarthquakeSystem");
    // Both components share one object: the second is added to the object of the first instead of
    // getting its own.
    AddManager<PrizelineSpawnEffect>(scene, "PrizelineSpawnEffect")
        ->gameObject()
        ->AddComponent<PrizelineSpawnPremiumItem>();
    AddManager<CoinEffectGiant>(scene, "CoinEffectGiant");
    AddManager<CoinEffectGift>(scene, "CoinEffectGift");
    AddManager<MysteryBoxManager>(scene, "MysteryBoxManager");
}

// Builds from the root outwards: sprites, UI root, GUIManager and cameras, main page, then the
// screens. Several screen builders take the main page or the manager as an argument, so both must
// be set up before those calls.
void BuildGUI(engine::Scene& scene) {
    RegisterSprites();
    const UIRootView view = BuildUIRoot(scene);
    engine::GameObject* ui_root = view.root;
    // The manager sits at the UI root's origin, so its own space is the UI's (world-to-UI positions).
    GUIManager* gui = ui_root->CreateChild("GUIManager")->AddComponent<GUIManager>();
    gui->guiAudioSource = gui->gameObject()->AddComponent<engine::AudioSource>();
    gui->uiRoot = ui_root->GetComponent<engine::UIRoot>();
    gui->uiCamera = view.camera;
    gui->modelCamera = view.model_camera;
    // Stored before the next line, which passes this camera's transform to the coin effects.
    gui->mainCamera = BuildMainCamera(scene);
    ConfigureCoinEffects(scene, gui->mainCamera->transform());
    // The view is built only if the manager pass has made this manager; with a null Instance() the
    // step is skipped and the rest of the UI is still built.
    if (PerspectiveChestManager* perspective = PerspectiveChestManager::Instance())
        BuildPerspectiveChestView(*perspective, gui);
    // The main page is added through AddDialog too, so it also appears in allPopups. It must be
    // assigned before the main page, flyoff, shake button and tutorial builders below, which read
    // it back from gui.
    gui->mainPage = AddDialog<MainPage>(ui_root, "MainPage", gui);
    MessageDialog* message = AddDialog<MessageDialog>(ui_root, "MessageDialog", gui);
    // The dialog's content goes under a child object, and the dialog keeps that child's transform
    // as its window.
    message->window = message->gameObject()->CreateChild("Window")->transform();
    gui->messageDialog = message;
    BuildLoadingCover(ui_root, gui);
    BuildMainPageScreen(gui->mainPage.get());
    BuildFlyoffs(ui_root, gui->mainPage.get());
    BuildLevelScreens(ui_root, gui);
    BuildRegenScreens(ui_root, gui);
    BuildStoreScreens(ui_root, gui);
    BuildMachineThemePage(ui_root, gui);
    // This manager is reached by object name and then by component, and both lookups are checked,
    // so a missing object or component only leaves the reward box unbuilt.
    if (engine::GameObject* box = scene.Find("RewardBoxManager"))
        if (auto* manager = box->GetComponent<RewardBoxManager>())
            BuildRewardBox(gui->gameObject(), *manager);
    BuildShakeButton(gui->mainPage.get());
    BuildCelebrationOverlays(ui_root, SpecialCollectEffectManager::Instance());
    BuildMachinePopups(ui_root, gui);
    BuildSystemDialogs(ui_root, gui);
    if (AppMain* app = AppMain::Instance())
        BuildSounds(*app, *gui);
    if (TutorialManager* tutorials = TutorialManager::Instance())
        BuildTutorials(*tutorials, ui_root, gui->mainPage.get());
    BuildDailyQuestScreens(ui_root, gui, TutorialManager::Instance());
    // Runs last, when the builders above have added their objects under the root. A screen added
    // to the root after this call would not be covered by it.
    MoveUnderUILayer(ui_root);
}

}  // namespace

// The work happens in the load callback, on the scene passed to it and not on the outer reference.
// The lambda captures nothing, so it doesn't depend on this function's locals.
void BuildMainScene(engine::Scene& scene) {
    scene.Load("Main", [](engine::Scene& main) {
        BuildFrameworkServices(main);
        BuildManagers(main);
        BuildGUI(main);
        engine::Log::Info("Main scene built");
    });
}

}  // namespace content
