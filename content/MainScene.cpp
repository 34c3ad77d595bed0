/*
 * Builds the game's main scene in code: one scene object for each manager, then the GUI manager
 * with a tree of dialogs below it. `BuildMainScene` hands the scene a builder callback, which runs
 * `BuildManagers` and then `BuildGUI` on the scene it is given. Two small templates create the
 * objects and return typed pointers, which are used to fill the fields that link one component to
 * another. The order of creation matters: the platform bridge comes first, and an object has to
 * exist before children or fields can be attached to it.
 */
#include "content/MainScene.h"

#include "content/MachineTolvane.h"

#include "app/AppMain.h"
#include "app/GUIManager.h"
#include "app/MessageDialog.h"
#include "app/Platform.h"
#include "app/SpawnPoolManager.h"
#include "app/StateScript.h"
#include "app/TimeManager.h"
#include "app/TutorialManager.h"
#include "content/LevelScreens.h"
#include "daily/DailyQuestManager.h"
#include "daily/PiggyBankManager.h"
#include "daily/RegenManager.h"
#include "daily/WelcomeBackDialog.h"
#include "data/PlayerStats.h"
#include "data/Progression.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "hud/CollectResourcesManager.h"
#include "hud/ExitDialog.h"
#include "hud/ExitDialogWithFreeCoin.h"
#include "hud/FlyoffManager.h"
#include "hud/LoadingCosmetic.h"
#include "hud/MainPage.h"
#include "hud/PopupManager.h"
#include "machine/CoinBonusSystem.h"
#include "machine/CoinDropSystem.h"
#include "machine/CoinEffectGiant.h"
#include "machine/CoinEffectGift.h"
#include "machine/CoinManager.h"
#include "machine/CoinTowerCreator.h"
#include "machine/EarthquakeSystem.h"
#include "machine/FTUESpawnManager.h"
#include "machine/ItemStorage.h"
#include "machine/Machine.h"
#include "machine/MachineManager.h"
#include "machine/ServiceLocator.h"
#include "machine/ShakeSystem.h"
#include "machine/SpecialCollectEffectManager.h"
#include "prizes/BadgeManager.h"
#include "prizes/BonusSystem.h"
#include "prizes/PrizeManager.h"
#include "prizes/PrizelineSpawnEffect.h"
#include "rewards/BonusItemSlideInButtonsManager.h"
#include "rewards/BonusItemsManager.h"
#include "rewards/BonusItemsSale.h"
#include "rewards/BoostManager.h"
#include "rewards/ChestManager.h"
#include "rewards/MysteryBoxManager.h"
#include "rewards/PendingRewardManager.h"
#include "rewards/PerspectiveChestManager.h"
#include "rewards/RewardBoxManager.h"
#include "store/IAPManager.h"
#include "store/IdleInterstitial.h"
#include "store/IncentiveManager.h"
#include "store/IncentivizedInfo.h"
#include "store/OfferPackManager.h"

namespace content {
namespace {

// Puts a component of type T on a new scene object of its own. It does not look for an existing
// one, so a second call with the same type makes a second manager.
template <class T>
T* AddManager(engine::Scene& scene, const char* name) {
    return scene.CreateGameObject(name)->AddComponent<T>();
}

// Creates a dialog as a child of the UI root and also enters it in the GUI manager's `allPopups`.
// The typed pointer it returns lets the caller fill the matching GUI field in the same statement.
template <class T>
T* AddDialog(engine::GameObject* ui_root, const char* name, GUIManager* gui) {
    T* dialog = ui_root->CreateChild(name)->AddComponent<T>();
    // The list element is constructed from the T pointer, so a type the list cannot hold fails to
    // compile here.
    gui->allPopups.emplace_back(dialog);
    return dialog;
}

// Creates the managers in a fixed sequence, so a new one belongs in the group whose start-up step
// it shares, not simply at the end. Returned pointers are kept just where a field has to be
// filled.
void BuildManagers(engine::Scene& scene) {
    // The bridge first: it reads the host activity when created.
    AddManager<Platform>(scene, Platform::OBJECT_NAME);
    AppMain* app = AddManager<AppMain>(scene, "AppMain");
    // Linked straight away, so `AppMain` has its interstitial before the remaining managers are
    // created.
    app->idleInterstitial = AddManager<IdleInterstitial>(scene, "IdleInterstitial");
    // Managers in the order of the start-up list.
    AddManager<ServiceLocator>(scene, "ServiceLocator");
    AddManager<PendingRewardManager>(scene, "PendingRewardManager");
    AddManager<SpawnPoolManager>(scene, "SpawnPoolManager");
    AddManager<Progression>(scene, "Progression");
    AddManager<PlayerStats>(scene, "PlayerStats");
    AddManager<PiggyBankManager>(scene, "PiggyBankManager");
    AddManager<BonusSystem>(scene, "BonusSystem");
    AddManager<BoostManager>(scene, "BoostManager");
    AddManager<PrizeManager>(scene, "PrizeManager");
    AddManager<RegenManager>(scene, "RegenManager");
    AddManager<IncentivizedInfo>(scene, "IncentivizedInfo");
    AddManager<StateScript>(scene, "StateScript");
    AddManager<ShakeSystem>(scene, "ShakeSystem");
    AddManager<BadgeManager>(scene, "BadgeManager");
    AddManager<SpecialCollectEffectManager>(scene, "SpecialCollectEffectManager");
    AddManager<CoinDropSystem>(scene, "CoinDropSystem");
    // The pointer is kept because the machine is built on this manager's own object, which
    // therefore has to exist first.
    MachineManager* machines = AddManager<MachineManager>(scene, "MachineManager");
    // The machine is built while the entry is being put together, so the entry goes into the list
    // with its result already in place. The third field starts out empty.
    machines->machineDatas.push_back({"Tolvane", BuildMachineTolvane(machines->gameObject()), {}});
    AddManager<CoinTowerCreator>(scene, "CoinTowerCreator");
    AddManager<TutorialManager>(scene, "TutorialManager");
    AddManager<OfferPackManager>(scene, "OfferPackManager");
    AddManager<IncentiveManager>(scene, "IncentiveManager");
    AddManager<FTUESpawnManager>(scene, "FTUESpawnManager");
    AddManager<IAPManager>(scene, "IAPManager");
    AddManager<ChestManager>(scene, "ChestManager");
    AddManager<DailyQuestManager>(scene, "DailyQuestManager");
    AddManager<TimeManager>(scene, "TimeManager");
    AddManager<BonusItemSlideInButtonsManager>(scene, "BonusItemSlideInButtonsManager");
    AddManager<CollectResourcesManager>(scene, "CollectResourcesManager");
    AddManager<RewardBoxManager>(scene, "RewardBoxManager");
    AddManager<PerspectiveChestManager>(scene, "PerspectiveChestManager");
    // Set up after the machine loads, or in the deferred list.
    AddManager<FlyoffManager>(scene, "FlyoffManager");
    // From here on the position in this function does not mirror the start-up list.
    AddManager<ItemStorage>(scene, "ItemStorage");
    AddManager<CoinManager>(scene, "CoinManager");
    AddManager<BonusItemsSale>(scene, "BonusItemsSale");
    AddManager<BonusItemsManager>(scene, "BonusItemsManager");
    AddManager<PopupManager>(scene, "PopupManager");
    AddManager<CoinBonusSystem>(scene, "CoinBonusSystem");
    AddManager<EarthquakeSystem>(scene, "EarthquakeSystem");
    AddManager<PrizelineSpawnEffect>(scene, "PrizelineSpawnEffect");
    AddManager<CoinEffectGiant>(scene, "CoinEffectGiant");
    AddManager<CoinEffectGift>(scene, "CoinEffectGift");
    AddManager<MysteryBoxManager>(scene, "MysteryBoxManager");
}

// Builds the GUI manager and everything below it. Dialogs go through `AddDialog`, so `allPopups`
// receives them in the order of the calls: main page, the two exit dialogs, welcome back, message.
void BuildGUI(engine::Scene& scene) {
    GUIManager* gui = AddManager<GUIManager>(scene, "GUIManager");
    // The audio source sits on the manager's own object, not on the UI root that holds the
    // dialogs.
    gui->guiAudioSource = gui->gameObject()->AddComponent<engine::AudioSource>();
    engine::GameObject* ui_root = gui->gameObject()->CreateChild("UI Root");
    gui->mainPage = AddDialog<MainPage>(ui_root, "MainPage", gui);
    gui->exitDialog = AddDialog<ExitDialog>(ui_root, "ExitDialog", gui);
    gui->exitDialogWithFreeCoin = AddDialog<ExitDialogWithFreeCoin>(ui_root, "ExitDialogWithFreeCoin", gui);
    gui->welcomeBackDialog = AddDialog<WelcomeBackDialog>(ui_root, "WelcomeBackDialog", gui);
    // Held in a local variable first, because its `window` has to be filled through the concrete
    // type before it is handed to the GUI manager.
    MessageDialog* message = AddDialog<MessageDialog>(ui_root, "MessageDialog", gui);
    // The window is a child object of the dialog, and the dialog keeps just that child's
    // transform.
    message->window = message->gameObject()->CreateChild("Window")->transform();
    gui->messageDialog = message;
    // Created without `AddDialog`, so this call does not enter it in `allPopups`; only the GUI
    // manager's field refers to it here.
    gui->loadingCosmetic = ui_root->CreateChild("LoadingCosmetic")->AddComponent<LoadingCosmetic>();
    // Comes last, when the UI root exists and the GUI fields above are filled.
    BuildLevelScreens(ui_root, gui);
}

}  // namespace

// Passes the build steps to `Load` as a callback under the name "Main". The lambda captures
// nothing and works on the scene it receives, so it does not depend on this function's argument
// still being in reach.
void BuildMainScene(engine::Scene& scene) {
    scene.Load("Main", [](engine::Scene& main) {
        BuildManagers(main);
        BuildGUI(main);
        // Logged after both steps have returned, so the message means the whole tree was created.
        engine::Log::Info("Main scene built");
    });
}

}  // namespace content
