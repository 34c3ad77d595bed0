// The host bridge's game-aware flows: what a purchase, a video and the notifications do to the
// running game (toasts, the save, the machine's pause, the idle interstitial, the player's level in
// analytics). The bridge itself sits on the framework floor (app/host/Platform.cpp); these definitions
// sit with the composition root, above every subsystem they reach.
#include "app/host/Platform.h"

#include <cmath>

#include "app/gui/GUIManager.h"
#include "app/host/FlurryAnalysis.h"
#include "app/startup/ListenerGuard.h"
#include "app/startup/SessionManager.h"
#include "daily/regen/RegenManager.h"
#include "data/progression/Progression.h"
#include "data/save/SavedDataManager.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/HostActivity.h"
#include "engine/platform/Random.h"
#include "hud/toasts/ToastHelper.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "root/startup/AppMain.h"
#include "store/ads/IdleInterstitial.h"
#include "store/shop/IAPManager.h"

using engine::Log;

namespace {
std::string LevelValue(int level) {
    return "Level" + std::to_string(level);
}
}  // namespace

void Platform::OnPurchaseSuccess(const std::string& skuid) {
    Log::Info("on purchase success: " + skuid);
    if (skuid.empty())
        return;
    // A grant needs an open request, and TakePendingPurchase ends it further down. With one
    // request pending, a repeated callback for the same product therefore counts 0 here and is
    // ignored instead of being granted twice.
    if (PendingPurchaseCount(skuid) <= 0) {
        Log::Warning("Platform: ignored a purchase callback without a pending request for \"" + skuid + "\"");
        return;
    }
    // Grant first: every listener gets the event, whatever an earlier one throws. The request ends
    // only once the grant is done; an exception that escaped before would leave it pending.
    ListenerGuard::RaiseEach(onPurcasePackageSuccess, "Platform.OnPurchaseSuccess", skuid);
    TakePendingPurchase(skuid);
    // The purchase is paid for and granted: nothing below may keep the flow from saving it.
    ListenerGuard::Run("Platform.OnPurchaseSuccess.feedback", [] {
        ToastHelper::ShowToast("5");
        GUIManager::PlayGUISound(GUIManager::PurchaseSuccessClip(), 1.0f, 1.0f);
    });
    // Set at most once per record; the change reaches the file with SaveGame at the end of this
    // method.
    if (auto* save = SavedDataManager::playerSave(); save && !save->record().payedwithrealmoney())
        save->record().set_payedwithrealmoney(true);
    ListenerGuard::Run("Platform.OnPurchaseSuccess.analytics", [] {
        // First payments are logged for levels up to 49: level 12 sends "Level12", level 50 sends
        // nothing.
        const int level = Progression::CurrentPlayerLevel();
        if (level < 50)
            FlurryAnalysis::Instance()->LogEventOnce("Player", "Player_FirstPay", LevelValue(level),
                                                     "Player-Player_FirstPay");
    });
    ListenerGuard::Run("Platform.OnPurchaseSuccess.SetAdsFree", [] { SetAdsFree(); });
    if (AppMain* app = AppMain::Instance())
        app->SaveGame();
}

void Platform::ShowVideoAdsWithReadyCheck(const std::string& adsType) {
    if (!IsVideoAdsReady()) {
        ToastHelper::ShowToast("8");
        // A video that isn't ready counts as a failed one, so both the standing listeners and the
        // one-time slot hear of it and a waiting caller isn't left hanging.
        OnVideoAdsFailEvent.Raise();
        InvokeSlot(OnVideoAdsFailEventOnce);
        return;
    }
    ShowVideoAds(adsType);
    // In test mode the closed callback is invoked directly after the video was asked for, so the
    // reward flow runs without waiting for the host.
    if (IsTestMode())
        if (Platform* bridge = Instance())
            bridge->VideoAdsClosedCallBack(adsType);
}

void Platform::on_before_pause() {
    // The flag pairs this method with on_after_pause: a second pause before the resume changes
    // nothing, and neither does a resume without a pause, so machine, session flag and idle
    // interstitial switch together.
    if (m_is_during_pause)
        return;
    m_is_during_pause = true;
    if (Machine* machine = MachineManager::CurrentMachine())
        machine->pause(true, false);
    SessionManager::set_start_new_session_on_resume(false);
    if (AppMain* app = AppMain::Instance())
        if (IdleInterstitial* idle = app->GetIdleInterstitial())
            idle->disable();
}

void Platform::on_after_pause() {
    if (!m_is_during_pause)
        return;
    m_is_during_pause = false;
    SessionManager::set_start_new_session_on_resume(true);
    if (Machine* machine = MachineManager::CurrentMachine())
        machine->pause(false, false);
    if (AppMain* app = AppMain::Instance())
        if (IdleInterstitial* idle = app->GetIdleInterstitial())
            idle->enable();
}

void Platform::VideoAdsClosedCallBack(const std::string&) {
    if (!s_video_shown) {
        Log::Warning("Platform: ignored a video reward without a shown video");
        return;
    }
    // Cleared before the rewards go out, so a second callback for the same video, even one made
    // from a listener, stops at the check above.
    s_video_shown = false;
    set_CurrentLevelVideoCount(CurrentLevelVideoCount() + 1);
    // AppMain's back key compares this time with the clock when it chooses what the exit dialog
    // offers.
    LastVideoFiniTime = engine::Time::time();
    Log::Debug("video ads closed");
    FlurryAnalysis::Instance()->LogADsIncentiveSuccessEvent("Ads_Reward_SumSuccess");
    on_after_pause();
    OnRewardGrantedEvent.Raise();
    OnVideoAdsSuccessEvent.Raise();
    if (OnVideoAdsSuccessEventOnce) {
        Log::Debug("video ads success listener");
        InvokeSlot(OnVideoAdsSuccessEventOnce);
    }
    // Reset after the listeners, which can still read the type of the video while they run.
    VideoAdsType = -1;
    const int level = Progression::CurrentPlayerLevel();
    if (level <= 49)
        FlurryAnalysis::Instance()->LogEventOnce("Player", "Player_FirstRewardAds", LevelValue(level),
                                                 "Player-Player_FirstRewardAds");
}

void Platform::Rating() {
    MakeSureInstance();
    Host().internalRating();
    if (auto* save = SavedDataManager::playerSave())
        save->record().set_rateclicked(true);
}

void Platform::SetNotificationAlarm() {
    const engine::DateTime now = engine::DateTime::Now();
    // The first argument turns true from 19:00 on, since hour 18 isn't above 18.
    if (HasHost())
        Host().setNotificationAlarm(now.Hour() > 18, engine::Random::Default().Range(0, 11));
    // Wanted only while coins are still missing. The full time gets 5 seconds added: with 10
    // minutes to go the notification is set 605 seconds ahead, and a moment already past sets
    // none.
    if (RegenManager* regen = RegenManager::Instance(); regen && regen->CoinsToMaxRegen() > 0) {
        const double seconds =
            (regen->time_to_max_regen_offline() + engine::TimeSpan::FromSeconds(5) - now).TotalSeconds();
        if (seconds > 0.0)
            SetMaxRegenNotification(static_cast<int>(std::nearbyint(seconds)));
    }
    auto* save = SavedDataManager::playerSave();
    IAPManager* shop = IAPManager::Instance();
    // Without a claimed free coin there is nothing to wait for; after a claim the notification is
    // set for the shop's expiry date, if that still lies ahead.
    if (save && save->record().isfreecoinclaimed() && shop) {
        const double seconds = (shop->ExpiryDate() - now).TotalSeconds();
        if (seconds > 0.0)
            SetClaimableNotification(static_cast<int>(std::nearbyint(seconds)));
    }
}
