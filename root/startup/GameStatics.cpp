/*
 * Returns the game's static state to its starting values between two runs in one process. Static
 * members outlive the scene, so listeners, cached flags and singletons of the last run would
 * otherwise reach into the next one. Classes with their own reset are asked to do it; for others,
 * single events are cleared or the singleton is destroyed here. The call belongs between runs:
 * before the new scene registers listeners and installs hooks, since it would wipe those as well.
 */
#include "root/startup/GameStatics.h"

#include "app/framework/time/TimeManager.h"
#include "app/gui/GUIManager.h"
#include "app/gui/GUIPage.h"
#include "app/gui/ModelClip.h"
#include "app/host/FlurryAnalysis.h"
#include "app/host/Platform.h"
#include "app/modules/MSingletonNormal.h"
#include "app/startup/GameSpeed.h"
#include "app/startup/SessionManager.h"
#include "app/tutorials/TutorialManager.h"
#include "app/widgets/UIFlowLightCtl.h"
#include "daily/piggy/PiggyBankManager.h"
#include "daily/quests/DailyQuestManager.h"
#include "daily/quests/DashPointItem.h"
#include "daily/regen/CurrencyOffers.h"
#include "daily/regen/GainFlights.h"
#include "daily/regen/RegenManager.h"
#include "daily/regen/UpdateCompensationDialog.h"
#include "daily/regen/WelcomeBackDialog.h"
#include "data/config/DataManager.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "data/save/LogoffTimeTracking.h"
#include "data/save/SavedDataManager.h"
#include "data/screens/LevelUpDialog.h"
#include "hud/flyoffs/FlyoffBase.h"
#include "hud/page/LoadingCosmetic.h"
#include "hud/page/PopupManager.h"
#include "hud/paths/Choreography.h"
#include "hud/toasts/ToastBase.h"
#include "hud/toasts/ToastHelper.h"
#include "machine/coins/Coin.h"
#include "machine/coins/CoinLandingTrigger.h"
#include "machine/coins/CoinManager.h"
#include "machine/converter/CoinConverter.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/drop/CoinDropSystem.h"
#include "machine/effects/CoinBurstEffectSilver.h"
#include "machine/effects/CoinEffectDropGiant.h"
#include "machine/effects/CoinEffectShower.h"
#include "machine/effects/ItemBurst.h"
#include "machine/field/DetectorCollection.h"
#include "machine/field/DetectorGutter.h"
#include "machine/field/ItemCollector.h"
#include "machine/field/ItemHandler.h"
#include "machine/field/ItemStorage.h"
#include "machine/plow/Plow.h"
#include "machine/shake/ShakeSystem.h"
#include "machine/special/CoinBonusSystem.h"
#include "machine/special/FTUESpawnManager.h"
#include "prizes/badges/BadgeManager.h"
#include "prizes/lines/PrizeManager.h"
#include "rewards/boosts/BoostManager.h"
#include "rewards/chests/ChestFlights.h"
#include "rewards/chests/ChestManager.h"
#include "rewards/delivery/PendingRewardManager.h"
#include "rewards/delivery/RewardSources.h"
#include "root/startup/AppMain.h"
#include "root/startup/StateScript.h"
#include "store/ads/IdleInterstitial.h"
#include "store/ads/IncentiveManager.h"
#include "store/ads/IncentivizedInfo.h"
#include "store/shop/StoreToasts.h"

// A class that gains static state has to be covered here, either by its own reset or by a line of
// its own. Nothing finds such state automatically.
void GameStatics::ResetForNewRun() {
    AppMain::ResetStatics();
    SessionManager::ResetStatics();
    // This also clears the flag that says the new-player values are loaded, so the next run looks
    // for the log-off date again instead of keeping the last run's answer.
    StateScript::ResetStatics();
    // Speed is set back to its default explicitly, so a run that ended at another speed does not
    // pass it on.
    GameSpeed::set_Speed(GameSpeed::DEFAULT_GAME_SPEED);
    GUIPopup::ResetStatics();
    GUIPage::ResetStatics();
    GUIManager::ResetStatics();
    ChestManager::ResetStatics();
    PendingRewardManager::ResetStatics();
    RewardSources::Reset();
    BadgeManager::ResetStatics();
    TutorialManager::ResetStatics();
    Platform::ResetStatics();
    IncentivizedInfo::ResetStatics();
    IncentiveManager::ResetStatics();
    // Besides the pause count, this empties the isRateDialogActive hook, which must be installed
    // again for the next run. Pause requests left without their unpause would otherwise keep the
    // idle count stopped.
    IdleInterstitial::ResetStatics();
    StoreToasts::ResetStatics();
    ToastHelper::ResetStatics();
    ToastBase::ResetStatics();
    Choreography::ResetStatics();
    FlyoffBase::ResetStatics();
    UIFlowLightCtl::ResetStatics();
    ModelClip::ResetStatics();
    // Events cleared one at a time, here and further down, have no wider reset behind them in this
    // list. A new static event in such a class needs its own line.
    LevelUpDialog::on_level_up_rewards_collected_event.Clear();
    LevelUpDialog::on_level_up_dialog_closed_event.Clear();
    DataManager::Unload();
    // Unloading the data and replacing the services are separate steps: the empty set takes the
    // place of the services handed over for the last run.
    DataManager::SetServices({});
    PlayerStats::ResetStatics();
    Progression::ResetStatics();
    // The saved data held in memory is dropped along with the values that progression and player
    // stats keep, so the next run does not mix old and freshly loaded state.
    SavedDataManager::Unload();
    TimeManager::OnGetNetworkTimeSuccessfully.Clear();
    TimeManager::OnGetNetworkTimeFailed.Clear();
    WelcomeBackDialog::on_welcome_back_displayed_event.Clear();
    RegenManager::on_regen_timer_update_event.Clear();
    RegenManager::on_offline_regen_event.Clear();
    // InstallCurrencyOffers and InstallChestDialogFlights fill static hooks in CurrencyOffers,
    // GainFlights and ChestFlights. Both installers therefore belong after these resets in a new
    // run.
    CurrencyOffers::Reset();
    GainFlights::Reset();
    ChestFlights::Reset();
    UpdateCompensationDialog::ResetStatics();
    LoadingCosmetic::onLoadingCompleteEvent.Clear();
    Machine::ResetStatics();
    Coin::ResetStatics();
    CoinManager::ResetStatics();
    CoinLandingTrigger::ResetStatics();
    CoinDropSystem::ResetStatics();
    CoinConverter::ResetStatics();
    CoinBonusSystem::ResetStatics();
    BoostManager::ResetStatics();
    FTUESpawnManager::on_ftue_item_resolved_event.Clear();
    PopupManager::ResetStatics();
    PrizeManager::ResetStatics();
    PiggyBankManager::ResetStatics();
    MachineManager::ResetStatics();
    Plow::ResetStatics();
    ShakeSystem::ResetStatics();
    DailyQuestManager::ResetStatics();
    DashPointItem::ResetStatics();
    ItemStorage::on_num_coins_set_event.Clear();
    ItemStorage::on_collectables_on_field_loaded_event.Clear();
    DetectorCollection::on_collection_event.Clear();
    DetectorGutter::on_gutter_event.Clear();
    // MSingletonNormal is a template, so each type has its own instance and needs its own Destroy.
    // Destroying one leaves the others alive, which is why their order can matter.
    MSingletonNormal<FlurryAnalysis>::Destroy();
    MSingletonNormal<LogoffTimeTracking>::Destroy();
    MSingletonNormal<ItemCollector>::Destroy();
    MSingletonNormal<ItemHandler>::Destroy();
    MSingletonNormal<CoinEffectShower>::Destroy();
    MSingletonNormal<CoinEffectDropGiant>::Destroy();
    // The runner first: its runs resume into the burst effects.
    MSingletonNormal<ItemBurst>::Destroy();
    MSingletonNormal<CoinBurstEffectSilver>::Destroy();
}
