/*
 * Returns process-wide state to its starting point so that another run can begin in the same
 * process. Static members outlive the scene, so listeners, counters and singletons left by one run
 * would otherwise carry over into the next. New static state that must not survive a run needs its
 * own reset in this list.
 */
#include "app/GameStatics.h"

#include "app/AppMain.h"
#include "app/FlurryAnalysis.h"
#include "app/GUIManager.h"
#include "app/GUIPage.h"
#include "app/GameSpeed.h"
#include "app/MSingletonNormal.h"
#include "app/Platform.h"
#include "app/SessionManager.h"
#include "app/StateScript.h"
#include "app/TimeManager.h"
#include "app/TutorialManager.h"
#include "daily/WelcomeBackDialog.h"
#include "data/DataManager.h"
#include "data/LogoffTimeTracking.h"
#include "data/PlayerStats.h"
#include "data/Progression.h"
#include "data/SavedDataManager.h"
#include "hud/LoadingCosmetic.h"
#include "hud/Choreography.h"
#include "hud/ToastBase.h"
#include "hud/ToastHelper.h"
#include "machine/CoinEffectDropGiant.h"
#include "machine/CoinEffectShower.h"
#include "machine/DetectorCollection.h"
#include "machine/DetectorGutter.h"
#include "machine/ItemCollector.h"
#include "machine/ItemHandler.h"
#include "machine/ItemStorage.h"
#include "machine/Machine.h"
#include "machine/MachineManager.h"
#include "machine/Plow.h"

void GameStatics::ResetForNewRun() {
    AppMain::ResetStatics();
    SessionManager::ResetStatics();
    StateScript::ResetStatics();
    GameSpeed::set_Speed(GameSpeed::DEFAULT_GAME_SPEED);
    // Popup, page and manager are reset separately because each class keeps its own statics;
    // GUIPopup and GUIManager, for example, count screen locks independently.
    GUIPopup::ResetStatics();
    GUIPage::ResetStatics();
    GUIManager::ResetStatics();
    TutorialManager::ResetStatics();
    Platform::ResetStatics();
    ToastHelper::ResetStatics();
    ToastBase::ResetStatics();
    Choreography::ResetStatics();
    DataManager::Unload();
    DataManager::SetServices({});
    PlayerStats::ResetStatics();
    Progression::ResetStatics();
    SavedDataManager::Unload();
    // These events are static, so a listener added in the previous run would still be called,
    // possibly after the object it captured is gone.
    TimeManager::OnGetNetworkTimeSuccessfully.Clear();
    TimeManager::OnGetNetworkTimeFailed.Clear();
    WelcomeBackDialog::on_welcome_back_displayed_event.Clear();
    LoadingCosmetic::onLoadingCompleteEvent.Clear();
    Machine::on_drop_coin_button_event.Clear();
    MachineManager::ResetStatics();
    Plow::ResetStatics();
    ItemStorage::on_num_coins_set_event.Clear();
    ItemStorage::on_collectables_on_field_loaded_event.Clear();
    DetectorCollection::on_collection_event.Clear();
    DetectorGutter::on_gutter_event.Clear();
    // Each instantiation of the template is a distinct class, so every singleton type has to be
    // destroyed by name.
    MSingletonNormal<FlurryAnalysis>::Destroy();
    MSingletonNormal<LogoffTimeTracking>::Destroy();
    MSingletonNormal<ItemCollector>::Destroy();
    MSingletonNormal<ItemHandler>::Destroy();
    MSingletonNormal<CoinEffectShower>::Destroy();
    MSingletonNormal<CoinEffectDropGiant>::Destroy();
}
