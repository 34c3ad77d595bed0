/*
 * Starts the game, drives its frame and saves it. Start-up loads the save, then a fixed list of
 * named steps initialises the managers and connects them through callbacks; the first exception
 * stops the list and is recorded. Machine-dependent set-up waits for the machine-set event, and a
 * last group waits for the welcome-back dialog, or begins without it for a new player. From then
 * on Update feeds the item queues, the back key and the one-second timer. Pause and quit events
 * lead to SaveGame, which collects state from its owners before writing the save.
 */
#include "root/startup/AppMain.h"

#include "engine/input/Input.h"

#include <exception>
#include <stdexcept>

#include "app/framework/helpers/ZvExtensionMethods.h"
#include "app/framework/resources/SpawnPoolManager.h"
#include "app/framework/time/TimeManager.h"
#include "app/framework/time/Timer.h"
#include "app/gui/GUIManager.h"
#include "app/gui/GUIPage.h"
#include "app/host/FlurryAnalysis.h"
#include "app/host/Platform.h"
#include "app/startup/GameSpeed.h"
#include "app/startup/ListenerGuard.h"
#include "app/startup/SessionManager.h"
#include "app/tutorials/TutorialManager.h"
#include "daily/piggy/PiggyBankManager.h"
#include "daily/quests/DailyQuestManager.h"
#include "daily/regen/RegenManager.h"
#include "daily/regen/WelcomeBackDialog.h"
#include "data/config/DataManager.h"
#include "data/config/DataManagerServices.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "data/save/LogoffTimeTracking.h"
#include "data/save/SaveTransfer.h"
#include "data/save/SavedDataManager.h"
#include "hud/dialogs/ExitDialog.h"
#include "hud/dialogs/ExitDialogWithFreeCoin.h"
#include "hud/dialogs/RateDialogs.h"
#include "hud/flyoffs/CollectResourcesManager.h"
#include "hud/flyoffs/FlyoffManager.h"
#include "hud/page/MainPage.h"
#include "hud/page/PopupManager.h"
#include "hud/toasts/ToastHelper.h"
#include "machine/coins/CoinManager.h"
#include "machine/commands/SpecialCollectEffectManager.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/core/ServiceLocator.h"
#include "machine/drop/CoinDropSystem.h"
#include "machine/effects/CoinEffectDropGiant.h"
#include "machine/effects/CoinEffectGiant.h"
#include "machine/effects/CoinEffectGift.h"
#include "machine/effects/CoinEffectShower.h"
#include "machine/effects/EarthquakeSystem.h"
#include "machine/field/ItemCollector.h"
#include "machine/field/ItemHandler.h"
#include "machine/field/ItemStorage.h"
#include "machine/shake/ShakeSystem.h"
#include "machine/special/CoinBonusSystem.h"
#include "machine/special/FTUESpawnManager.h"
#include "machine/tower/CoinTowerCreator.h"
#include "prizes/badges/BadgeManager.h"
#include "prizes/lines/BonusSystem.h"
#include "prizes/lines/PrizeHooks.h"
#include "prizes/lines/PrizeManager.h"
#include "prizes/lines/PrizelineSpawnEffect.h"
#include "rewards/bonusitems/BonusItemSlideInButtonsManager.h"
#include "rewards/boosts/BoostManager.h"
#include "rewards/chests/ChestManager.h"
#include "rewards/chests/PerspectiveChestManager.h"
#include "rewards/delivery/MysteryBoxManager.h"
#include "rewards/delivery/PendingRewardManager.h"
#include "rewards/delivery/RewardBoxManager.h"
#include "rewards/delivery/RewardSources.h"
#include "root/startup/ChestDialogWiring.h"
#include "root/startup/CurrencyOfferWiring.h"
#include "root/startup/StateScript.h"
#include "store/ads/IdleInterstitial.h"
#include "store/ads/IncentiveManager.h"
#include "store/ads/IncentivizedInfo.h"
#include "store/shop/IAPManager.h"
#include "store/shop/OfferPackManager.h"
#include "store/shop/StoreToasts.h"

using engine::Log;

namespace {

/// The registered manager of type T; a missing one fails the start-up step that needs it.
template <class T>
T& Require() {
    T* instance = T::Instance();
    if (!instance)
        throw std::runtime_error("the main scene has no " + SimpleTypeName<T>());
    return *instance;
}

// Passed to RunStartupStep as a ready-made step: a missing manager throws out of Require before
// Initialize is called.
template <class T>
void InitializeModule() {
    Require<T>().Initialize();
}

/// What the daily quests ask of the screens above them: the main page's quest button and timer, the
/// machine popups and the toasts.
DailyQuestHud DailyQuestScreens() {
    DailyQuestHud hud;
    // The pages and popups are looked up when a callback runs, not when it is installed, so quests
    // may report while no main page exists and the update is just dropped.
    hud.update_button_state = [] {
        if (MainPage* page = GUIManager::MainPage())
            page->UpdateDailyQuestButtonState();
    };
    hud.update_time_remaining = [](const std::string& text) {
        if (MainPage* page = GUIManager::MainPage())
            page->UpdateQuestTimeRemaining(text);
    };
    hud.disable_popups = [] {
        if (PopupManager* popups = PopupManager::Instance())
            popups->disable_popups();
    };
    hud.enable_popups = [] {
        if (PopupManager* popups = PopupManager::Instance())
            popups->enable_popups(false);
    };
    hud.show_toast = [](const std::string& id) { ToastHelper::ShowToast(id); };
    return hud;
}

/// What loading the configuration asks of the host, the player state, the save and analytics.
DataManagerServices ConfigurationServices() {
    DataManagerServices services;
    services.GetABTestType = [] { return Platform::GetABTestType(); };
    services.GetFirstTimeInstallState = [] { return Platform::GetFirstTimeInstallState(); };
    services.IsNewPlayer = [] { return StateScript::IsNewPlayer(); };
    services.GetSavedVersion = [] {
        auto* save = SavedDataManager::playerSave();
        // Without a loaded save the version reads as empty, and SetSavedVersion below stores
        // nothing.
        return save ? save->record().version() : std::string();
    };
    services.SetSavedVersion = [](const std::string& version) {
        if (auto* save = SavedDataManager::playerSave())
            save->record().set_version(version);
    };
    services.LogOldUserVersionB = [] { FlurryAnalysis::Instance()->LogOldUserVersionB(); };
    return services;
}

}  // namespace

void AppMain::ResetStatics() {
    GameShell::ResetStatics();
}

bool AppMain::OnCreated() {
    // A refused instance leaves before the hooks below are set, so it can't replace those of the
    // registered one.
    if (!Module<AppMain>::OnCreated())
        return false;
    // The floors below ask the registered instance, so a duplicate or a destroyed one is never asked.
    GameShell::SetSource([]() -> GameShell* { return AppMain::Instance(); });
    // The store shows its toasts and the out-of-premium-currency dialog through the HUD's toasts.
    StoreToasts::show = [](const std::string& id) { ToastHelper::ShowToast(id); };
    StoreToasts::showNotEnoughCash = [](bool fromShop) {
        // Falls back to the plain toast while no dialog hook is installed, so the player is told
        // either way.
        if (ToastHelper::ShowNotEnoughCashDialog)
            ToastHelper::ShowNotEnoughCashDialog(fromShop);
        else
            ToastHelper::ShowToast(ToastHelper::Toast_NoCash);
    };
    IdleInterstitial::isRateDialogActive = [] {
        const GUIPopup* rate = GUIManager::RateDialog();
        return rate && rate->enabled();
    };
    return true;
}

bool AppMain::IsNewPlayer() const {
    return StateScript::IsNewPlayer();
}

bool AppMain::IsFirstDay() const {
    return StateScript::IsFirstDay();
}

IdleInterstitial* AppMain::GetIdleInterstitial() const {
    return idleInterstitial.get();
}

void AppMain::SetBGMState(bool on) {
    // The wish is recorded even without an audio source; a repeated call with true leaves running
    // music alone rather than restarting it.
    m_bgm_playing = on;
    engine::AudioSource* music = BGMAudioClip.get();
    if (!music)
        return;
    if (!on)
        music->Stop();
    else if (!music->isPlaying())
        ZvExtensionMethods::ZvPlay(music);
}

// ---- start-up ----

void AppMain::Start() {
    Log::SetEnabled(showDebugLog);
    Log::SetTimeStamps(showDebugLog);
    // The save record's typed store logs its refused keys while this scene switch is on.
    SavedDataManager::PlayerSave::SetShowSavedDataLog(ShowSavedDataLog);
    try {
        // The save is loaded before Initialize, since start-up steps read it, for example for the
        // saved version.
        SavedDataManager::LoadPlayerData();
        m_expiration_timer = std::make_shared<Timer>(nullptr, std::string());
        // Created here but advanced by Update; it calls OnTimeChange once a second.
        m_expiration_timer->init_repeating_timer(1.0f, [this] { OnTimeChange(); });
        Initialize();
        FlurryAnalysis::Instance()->LoadAdsAnalysics();
        // Reached only if nothing above threw; otherwise one of the handlers below records the
        // failure instead.
        m_startup_complete = true;
    } catch (const std::exception& e) {
        ReportStartupFailure(e.what());
    } catch (...) {
        ReportStartupFailure("unknown exception");
    }
}

void AppMain::ReportStartupFailure(const std::string& text) {
    // An empty message is stored as "unknown error", so a recorded failure is never an empty
    // string.
    m_startup_failure = text.empty() ? std::string("unknown error") : text;
    Log::Error("Initialize failed: " + text);
    Platform::FlurryLogError("Error", "Initialize", text);
}

template <class F>
void AppMain::RunStartupStep(const char* name, F&& step) {
    // One line per step, so a log shows how far a failed start-up got.
    Log::Debug(std::string("Start-up: ") + name);
    // Nothing is caught here: an exception leaves the step, and the steps after it don't run.
    step();
}

// The order of the steps is part of the start-up: managers that a later step requires come first,
// and callbacks such as the quest HUD go in before the manager that uses them. A new step belongs
// after whatever it reads.
void AppMain::AttemptToInitialize() {
    RunStartupStep("DataManager.LoadData", [] {
        DataManager::SetServices(ConfigurationServices());
        DataManager::LoadData();
    });
    RunStartupStep("ServiceLocator", InitializeModule<ServiceLocator>);
    RunStartupStep("PendingRewardManager", InitializeModule<PendingRewardManager>);
    RunStartupStep("LogoffTimeTracking.Init", [] {
        // The tracker gets its pause and quit events through this binder, which is set before
        // Init. The listeners hold the tracker by reference, so it must live as long as they stay
        // subscribed.
        LogoffTimeTracking::SetSessionBinder([](LogoffTimeTracking& tracker) {
            SessionManager::OnApplicationPauseEvent().Add(
                [&tracker](bool resume) { tracker.on_application_pause_listener(resume); });
            SessionManager::OnApplicationQuitEvent().Add(
                [&tracker] { tracker.on_application_quit_listener(); });
        });
        LogoffTimeTracking::Instance()->Init();
    });
    RunStartupStep("SpawnPoolManager", InitializeModule<SpawnPoolManager>);
    RunStartupStep("Progression", InitializeModule<Progression>);
    RunStartupStep("PiggyBankManager", InitializeModule<PiggyBankManager>);
    RunStartupStep("BonusSystem", InitializeModule<BonusSystem>);
    RunStartupStep("GameSpeed.init", [] { GameSpeed::init(); });
    RunStartupStep("BoostManager", InitializeModule<BoostManager>);
    RunStartupStep("PrizeManager", [] {
        // Older saves are converted before any prize line starts from the save.
        SaveTransfer::Run();
        // The prize lines reach the toasts and the rewarded videos through these.
        PrizeHooks::show_toast = [](const std::string& id) { ToastHelper::ShowToast(id); };
        PrizeHooks::show_video = [](int placement, const std::string& tag) {
            if (IncentiveManager* videos = IncentiveManager::Instance())
                videos->show_incentivized(placement, tag);
        };
        // Pending prize rewards drop at a random marker of the machine; their dialogs show the
        // prizes' display models.
        RewardSources::spawn_prize = [](const std::string& data_id) {
            // True only when a prize really appeared; a missing manager and a failed spawn both
            // come back as false.
            PrizeManager* prizes = PrizeManager::Instance();
            return prizes && prizes->spawn_specific_prize(
                                 data_id, PrizeManager::PrizeSpawnType::DailyQuestReward, true) != nullptr;
        };
        RewardSources::prize_display_template = [](const std::string& data_id) -> engine::GameObject* {
            const PrizeManager* prizes = PrizeManager::Instance();
            // The const is cast away only to fit the hook's return type; the template stays the
            // manager's, and callers shouldn't alter it.
            return prizes ? const_cast<engine::GameObject*>(prizes->GetPrizeTemplateForDisplay(data_id))
                          : nullptr;
        };
        InitializeModule<PrizeManager>();
    });
    RunStartupStep("RegenManager", InitializeModule<RegenManager>);
    RunStartupStep("IncentivizedInfo", InitializeModule<IncentivizedInfo>);
    RunStartupStep("StateScript", InitializeModule<StateScript>);
    RunStartupStep("ShakeSystem", InitializeModule<ShakeSystem>);
    RunStartupStep("BadgeManager", [] {
        InitializeModule<BadgeManager>();
        InstallBadgeRewardSources();
    });
    RunStartupStep("SpecialCollectEffectManager", InitializeModule<SpecialCollectEffectManager>);
    RunStartupStep("CoinDropSystem", InitializeModule<CoinDropSystem>);
    // Subscribes to the machine-set event before MachineManager is initialised, so a machine set
    // from that point on is not missed.
    RunStartupStep("SetupMachine", [this] { SetupMachine(); });
    RunStartupStep("MachineManager", InitializeModule<MachineManager>);
    RunStartupStep("CoinTowerCreator", InitializeModule<CoinTowerCreator>);
    RunStartupStep("SaveOnPauseAndQuit", [this] {
        SessionManager::OnApplicationPauseEvent().Add(this, &AppMain::OnPauseSaveGameListener);
        SessionManager::OnApplicationQuitEvent().Add(this, &AppMain::OnQuitSaveGameListener);
    });
    RunStartupStep("WelcomeBackHook", [this] {
        // The key stored below lets the listener remove itself after the first dialog.
        InstallCurrencyOffers();
        m_welcome_back_key = WelcomeBackDialog::on_welcome_back_displayed_event.Add(
            this, [this](std::string, WelcomeBackDialog::ActiveItem) { OnWelcomeBackDisplayedListener(); });
    });
    RunStartupStep("TutorialManager", InitializeModule<TutorialManager>);
    RunStartupStep("OfferPackManager", InitializeModule<OfferPackManager>);
    RunStartupStep("IncentiveManager", InitializeModule<IncentiveManager>);
    RunStartupStep("FTUESpawnManager", InitializeModule<FTUESpawnManager>);
    RunStartupStep("IAPManager", InitializeModule<IAPManager>);
    RunStartupStep("GUIManager", InitializeModule<GUIManager>);
    RunStartupStep("ChestManager", InitializeModule<ChestManager>);
    RunStartupStep("DailyQuestManager", [] {
        // The quests get their HUD callbacks before Initialize, so an update sent while
        // initialising already has somewhere to go.
        DailyQuestManager::SetHud(DailyQuestScreens());
        InitializeModule<DailyQuestManager>();
    });
    RunStartupStep("TimeManager", InitializeModule<TimeManager>);
    RunStartupStep("MainPage.Show", [] {
        MainPage* page = GUIManager::MainPage();
        // Unlike the quest callbacks, start-up can't go on without a main page, so a missing one
        // ends it with an error.
        if (!page)
            throw std::runtime_error("the main scene has no MainPage");
        page->Show(false);
    });
    RunStartupStep("BonusItemSlideInButtonsManager.load_bonus_buttons",
                   [] { Require<BonusItemSlideInButtonsManager>().load_bonus_buttons(); });
    RunStartupStep("onPlayerLogInEvent", [] { onPlayerLogInEvent.Raise(); });
    RunStartupStep("CollectResourcesManager", InitializeModule<CollectResourcesManager>);
    RunStartupStep("RewardBoxManager", InitializeModule<RewardBoxManager>);
    RunStartupStep("PerspectiveChestManager", [] {
        InitializeModule<PerspectiveChestManager>();
        InstallChestDialogFlights();
    });
}

void AppMain::InstallBadgeRewardSources() {
    // The delivered badge pieces and the reward widgets' badge models come from the badge boards.
    RewardSources::spawn_badge = [](const std::string& id) {
        BadgeManager* badges = BadgeManager::Instance();
        return badges && badges->SpawnBadgeByDataID(id);
    };
    RewardSources::badge_display_template = [](const std::string& id) -> engine::GameObject* {
        BadgeManager* badges = BadgeManager::Instance();
        // A missing manager or template gives null, so callers must cope with a badge that has no
        // model.
        ItemCollectable* item = badges ? badges->ThemeSet()->GetBadgeTemplateByDataID(id) : nullptr;
        return item ? item->gameObject() : nullptr;
    };
}

void AppMain::SetupMachine() {
    CoinDropSystem* drop = &Require<CoinDropSystem>();
    Machine::on_drop_coin_button_event.Add(drop, &CoinDropSystem::drop_coin);
    MachineManager::onPostMachineSetEvent.Add(this, &AppMain::OnPostMachineSetListener);
}

void AppMain::OnPostMachineSetListener(Machine*, std::string) {
    // The event's own arguments are ignored; the machine in use is the one the manager reports as
    // current.
    Machine* machine = MachineManager::CurrentMachine();
    if (!machine)
        throw std::logic_error("the machine-set event came without a current machine");
    // The order matters: the machine gets its wall time limit, the one-time part initialises
    // ItemStorage and the item hubs, and only then can saved items be put back on the field.
    // first_time_init comes last, with those items already loaded.
    machine->Init(Require<Progression>().GetUpgradePropertyByType(UpgradeType::CoinWallsTimeLimit));
    PostMachineLoadRunOnce();
    Require<ItemStorage>().load_collectables_on_field();
    machine->first_time_init();
}

void AppMain::PostMachineLoadRunOnce() {
    // Later machine changes repeat the steps around this call but not this part, so the hubs
    // aren't added twice. The flag is set before the work, so a failed run isn't repeated either.
    if (postMachineLoadHasRunOnce)
        return;
    postMachineLoadHasRunOnce = true;
    Log::Info("--- Post Machine Load Run Once Begin ---");
    InitializeModule<FlyoffManager>();
    InitializeModule<ItemStorage>();
    ItemHandler::Instance()->init();
    CreateItemInterface();
    // A new player's deferred part starts here; for others it waits for the welcome-back dialog.
    // StateScript can answer because its own step ran before the machine was set up.
    if (StateScript::IsNewPlayer()) {
        FlurryAnalysis::Instance()->LogPlayerEvent(FlurryAnalysis::Name_PlayerLevel, 1);
        FlurryAnalysis::Instance()->LogPlayerEvent(FlurryAnalysis::Name_PlayerVIPLevel, 1);
        StartCoroutine(DeferredInitializations(), "DeferredInitializations");
    }
}

void AppMain::CreateItemInterface() {
    ItemStorage* storage = &Require<ItemStorage>();
    // Builds the set of callbacks through which the collector reaches one system. A system passed
    // in needs collect_item, gutter_item, discard_item and create_item with matching signatures,
    // or the template won't compile.
    auto make_hub = [storage](auto* system, bool delists) {
        auto hub = std::make_unique<ItemInterface>();
        using System = std::remove_pointer_t<decltype(system)>;
        hub->on_item_collected_event.Add(system, &System::collect_item);
        hub->on_item_guttered_event.Add(system, &System::gutter_item);
        hub->on_item_discarded_event.Add(system, &System::discard_item);
        // Unlike the events above, creation is a single callback, since it has a result to return.
        hub->on_item_created_event = [system](const std::string& group, const std::string& item,
                                              bool display_only) {
            return system->create_item(group, item, display_only);
        };
        // With delists set, ItemStorage is told to remove an item when it is delisted. Badges,
        // prizes and mystery boxes use this; coins don't.
        if (delists)
            hub->on_item_delist_event.Add(storage, &ItemStorage::remove_item_collectable);
        return hub;
    };
    // Each hub is handed to the collector under its system type. The hubs hold plain pointers, so
    // the systems and the storage must outlive them.
    ItemCollector* collector = ItemCollector::Instance();
    collector->add_interface(SystemType::Badge, make_hub(&Require<BadgeManager>(), true));
    collector->add_interface(SystemType::Coin, make_hub(&Require<CoinManager>(), false));
    collector->add_interface(SystemType::Prize, make_hub(&Require<PrizeManager>(), true));
    collector->add_interface(SystemType::MysteryBox, make_hub(&Require<MysteryBoxManager>(), true));
}

void AppMain::OnWelcomeBackDisplayedListener() {
    // Works once: it starts the deferred part, then unsubscribes, so later welcome-back dialogs
    // don't come here.
    StartCoroutine(DeferredInitializations(), "DeferredInitializations");
    WelcomeBackDialog::on_welcome_back_displayed_event.Remove(m_welcome_back_key);
}

engine::Routine AppMain::DeferredInitializations() {
    // Both entry points can start this coroutine. The flag is set before the first wait, so a
    // second start ends at once even while the first is still waiting for the end of its frame.
    if (defferedInitializationsRunOnce)
        co_return;
    defferedInitializationsRunOnce = true;
    co_await engine::WaitForEndOfFrame{};
    Log::Debug("Deferred start-up: PopupManager.init");
    Require<PopupManager>().init();
    Log::Debug("Deferred start-up: BadgeSpawnTimer");
    Require<BadgeManager>().BadgeSpawnTimer()->Initialize();
    Log::Debug("Deferred start-up: CoinBonusSystem");
    InitializeModule<CoinBonusSystem>();
    Log::Debug("Deferred start-up: EarthquakeSystem");
    InitializeModule<EarthquakeSystem>();
    Log::Debug("Deferred start-up: PrizelineSpawnEffect");
    InitializeModule<PrizelineSpawnEffect>();
    Log::Debug("Deferred start-up: CoinEffectGiant");
    InitializeModule<CoinEffectGiant>();
    Log::Debug("Deferred start-up: CoinEffectShower.init");
    CoinEffectShower::Instance()->init();
    Log::Debug("Deferred start-up: CoinEffectDropGiant.init");
    CoinEffectDropGiant::Instance()->init();
    Log::Debug("Deferred start-up: CoinEffectGift");
    InitializeModule<CoinEffectGift>();
    Log::Debug("Deferred start-up: MysteryBoxManager");
    InitializeModule<MysteryBoxManager>();
    // Opens the item queues in Update. An exception in a step above leaves the flag unset, and the
    // queues then stay untouched.
    m_is_done_initializing = true;
}

// ---- each frame ----

void AppMain::Update() {
    // Queued items wait until the deferred managers, such as MysteryBoxManager, are ready to take
    // them.
    if (m_is_done_initializing)
        ItemHandler::Instance()->process_queues();
    // The back key: the Escape key of the input layer, or a press handed in through OnBackKey.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        m_back_key_down = true;
    if (m_back_key_down) {
        // The press is used up even while the escape button is locked, so it isn't acted on later
        // when the lock opens.
        m_back_key_down = false;
        // A dialog or page that fails while it hides costs this press only, not the frame loop.
        if (!GUIManager::LockEscapeButton)
            ListenerGuard::Run("AppMain.HandleBackKey", [this] { HandleBackKey(); });
    }
    if (m_expiration_timer)
        m_expiration_timer->update();
}

void AppMain::OnTimeChange() {
    // One failing listener costs the others nothing, and the timer goes on ticking.
    ListenerGuard::RaiseEach(OnTimeChangeEvent, "AppMain.OnTimeChangeEvent");
}

void AppMain::HandleBackKey() {
    if (GUIManager::LockEscapeButton)
        return;
    // A press while a dialog or page is still closing would reach the layer under it: one press closes
    // one layer, and a second one waits until the first has closed.
    if (IsAnyScreenClosing())
        return;
    // Listeners hear the press before it is decided what closes, and also when a dialog is open.
    ListenerGuard::RaiseEach(on_hardware_button_pressed_event, "AppMain.on_hardware_button_pressed_event");
    // The last entry is the top dialog. While the stack holds anything the press ends here, so the
    // page beneath stays open.
    const auto& stack = GUIPopup::PopupStack();
    if (!stack.empty()) {
        if (GUIPopup* top = stack.back().get())
            top->HideGUIPopup(nullptr);
        return;
    }
    GUIPage* page = GUIPage::CurrentPage();
    if (!page)
        return;
    // Off the main page the key goes back; the exit dialogs below belong to the main page alone.
    if (!page->IsMainPage()) {
        page->HideGUIPopup(nullptr);
        return;
    }
    // The row holds the exit gift for the player's level; without one the plain exit dialog is
    // shown.
    const auto row =
        DataManager::GetDetainmentDataByTypeAndLevel(DetainmentType::Exit, Progression::CurrentPlayerLevel());
    const bool video_ready = Platform::IsVideoAdsReady();
    const float since_last_video = engine::Time::time() - Platform::LastVideoFiniTime;
    // With 4 or less of the primary currency the exit dialog offers a reward. A ready video and a
    // last one finished 100 seconds ago give video_reward; at 200 seconds, or with no video ready,
    // it is free_reward.
    if (PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency) <= 4 && row) {
        const bool show_video = video_ready && since_last_video < 180.0f;
        if (ExitDialogWithFreeCoin* dialog = GUIManager::ExitDialogWithFreeCoin())
            dialog->Show(show_video, show_video ? row->video_reward : row->free_reward);
        return;
    }
    if (ExitDialog* dialog = GUIManager::ExitDialog())
        dialog->Show();
}

bool AppMain::IsAnyScreenClosing() {
    const GUIManager* gui = GUIManager::Instance();
    if (!gui)
        return false;
    // Entries whose popup is gone are skipped.
    for (const auto& screen : gui->allPopups)
        if (const GUIPopup* popup = screen.get(); popup && popup->IsHiding())
            return true;
    return false;
}

// An interrupt may cut in only on a quiet main page: no active popup, no tutorial and no running
// command sequence. A missing invoker counts as nothing running.
bool AppMain::IsReadyToExcuteInterrupt() const {
    if (GUIPopup::ActivatedPopupCount() != 0)
        return false;
    GUIPage* page = GUIPage::CurrentPage();
    if (!page || !page->IsMainPage())
        return false;
    if (TutorialManager::IsTutorialShowing())
        return false;
    SequenceCommandInvoker* invoker = ServiceLocator::SequenceCommandInvoker();
    return !(invoker && invoker->HasCommandExcuting());
}

// ---- saving ----

void AppMain::OnPauseSaveGameListener(bool) {
    // The flag is ignored, so the game is saved whichever way the pause state changes.
    SaveGame();
}

void AppMain::OnQuitSaveGameListener() {
    SaveGame();
}

void AppMain::SaveGame() {
    // A save listener may itself ask for a save. Starting a nested one would write a
    // half-collected record, so the request is noted and the loop below runs the sequence again.
    if (m_is_saving) {
        m_save_requested_during_save = true;
        return;
    }
    m_is_saving = true;
    // Cleared however the save ends: a flag left set would make every later save a silent no-op.
    struct SavingFlag {
        bool& flag;
        ~SavingFlag() { flag = false; }
    } saving{m_is_saving};
    do {
        // Reset before each pass, so that only requests made during it count: one such request
        // gives two passes, and the loop ends after a pass without any.
        m_save_requested_during_save = false;
        RunSaveSequence();
    } while (m_save_requested_during_save);
}

namespace {
/// Runs one part of the save; a failure is logged and costs only that part.
template <class F>
void RunGuardedSavePart(const char* what, F&& part) {
    try {
        part();
    } catch (const std::exception& e) {
        Log::Error(std::string("SaveGame: ") + what + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string("SaveGame: ") + what + " failed with an unknown exception");
    }
}
}  // namespace

void AppMain::RunSaveSequence() {
    // A failing owner costs only its own part of the save: the file is always written.
    RunGuardedSavePart("progression", [] {
        if (Progression* progression = Progression::Instance())
            progression->save();
    });
    RunGuardedSavePart("field items", [] {
        if (ItemStorage* storage = ItemStorage::Instance())
            storage->save_collectables_on_field();
    });
    // The first listener that throws ends the raise: the later ones are skipped for this save only.
    if (!on_before_save_event.empty())
        RunGuardedSavePart("a save listener", [] { on_before_save_event.Raise(); });
    // Comes last because the owners and listeners above update the record first; a change made by
    // a listener is then in the file of the same pass.
    SavedDataManager::SavePlayerData();
}
