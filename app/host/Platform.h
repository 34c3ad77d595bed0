#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Core.h"

namespace engine {
class HostActivity;
struct HostMessage;
}  // namespace engine

/// Callback type of the purchase listeners: receives the store product id.
using OnPurcasePackageSuccess = std::function<void(const std::string&)>;

/// The bridge to the host activity. Every host service is one call; every answer of the host is a
/// message addressed to the object "Platform", taken from the host message queue on the main thread
/// once start-up has registered its listeners. Without a host every call is skipped and every query
/// answers its fallback.
///
/// Purchases and video rewards are granted only for what the game asked for: a purchase callback
/// is accepted once per pending `Billing` request of a known product id, and a closed video rewards
/// only a video that was started, once. Anything else is logged and ignored.
class Platform : public engine::Component {
    DECLARE_COMPONENT(Platform)
public:
    static constexpr const char* OBJECT_NAME = "Platform";
    static constexpr std::int64_t XDAY = 86400;
    static constexpr const char* CURRENT_LEVEL_VIDEO_COUNT_KEY = "Platform::CurrentLevelVideoCount";
    static constexpr const char* BONUS_COUNT_KEY = "BonusCount";
    static constexpr const char* BONUS_TIME_KEY = "BonusTime";
    /// Purchase requests still waiting for the host's answer, kept across restarts.
    static constexpr const char* PENDING_PURCHASES_KEY = "Platform::PendingPurchases";
    static const std::array<std::string, 13> coinSkus;

    /// The registered bridge; created (with its object) when none exists.
    static Platform* Instance();
    static void MakeSureInstance() { Instance(); }
    /// The registered bridge or null; never creates one.
    static Platform* RegisteredInstance() { return s_instance.get(); }
    /// Whether a host activity is present.
    static bool HasHost() { return s_current_activity != nullptr; }

    // Purchase listeners, bound to their owner: they go when the owner is destroyed, and the key or
    // the owner removes them.
    engine::ListenerKey RegisterOnPurchaseListener(const engine::Object* owner,
                                                   OnPurcasePackageSuccess listener);
    void UnRegisterOnPurchaseListener(const engine::ListenerKey& key) { onPurcasePackageSuccess.Remove(key); }
    void UnRegisterOnPurchaseListener(const engine::Object* owner) {
        onPurcasePackageSuccess.RemoveAll(owner);
    }
    engine::Event<const std::string&> onPurcasePackageSuccess;

    // Video events, raised in a fixed order, and the single-slot listeners of the asking dialog.
    static inline engine::Event<> OnVideoAdsReadyEvent;
    static inline engine::Event<> OnRewardGrantedEvent;
    static inline engine::Event<> OnVideoAdsFailEvent;
    static inline engine::Event<> OnVideoAdsSuccessEvent;
    static inline engine::Event<> OnVideoAdsSkippedEvent;
    static inline std::function<void()> OnVideoAdsFailEventOnce;
    static inline std::function<void()> OnVideoAdsSuccessEventOnce;
    static inline std::function<void()> OnVideoAdsSkippedEventOnce;

    /// Scaled game time at which the last rewarded video completed (or the bridge was created).
    static inline float LastVideoFiniTime = -1.7014117e38f;
    static inline int VideoAdsType = -1;

    // Host calls.
    void CreateBilling();
    /// Asks the host to buy `skuid`; an id outside the store's product ids is refused.
    static void Billing(const std::string& skuid);
    /// Buys `skuid` as the game's buyers do: through `Billing`, or in test mode as a pending request
    /// that succeeds at once without the store (billed never, granted once).
    static void Purchase(const std::string& skuid);
    static void ShowAdsBanner();
    static void HideAdsBanner();
    static void ShowAdsInterstitial();
    static bool IsInterstitialAdsReady();
    static void ShowAdsInterstitialWithReadyCheck();
    static void ShowVideoAds(const std::string& adsType);
    static bool IsVideoAdsReady();
    static void ShowVideoAdsWithReadyCheck(const std::string& adsType);
    static bool IsAdsFree();
    static void SetAdsFree();
    static int GetABTestType();
    static bool GetFirstTimeInstallState();
    static void HideFakeLoading();
    static std::int64_t GetServerTime();
    static void Rating();
    static bool CheckNetworkAccess();
    static void FlurryLogEvent(const std::string& eventName);
    static void FlurryLogEventMap(const std::string& title, const std::string& name,
                                  const std::string& value);
    static void FlurryLogError(const std::string& title, const std::string& name, const std::string& value);
    static std::string GetPhoneModel();
    static void ShareImage(const std::string& imagePath, const std::string& text, int extraData);
    static void ToastLong(const std::string& toastString);
    static void ToastShort(const std::string& toastString);
    static std::int64_t GetPhoneMemory();
    static int GetAPILevel();
    static bool IsNotificationOn();
    static void SetNotificationStatus(bool isNotificationOn);
    static void ClearNotification();
    static void SetNotificationAlarm();
    static void SetMaxRegenNotification(int seconds);
    static void SetClaimableNotification(int seconds);
    static int GetTimeLeft() { return -1; }

    // Host callbacks (delivered from the host message queue, or called directly in test mode).
    void OnPurchaseSuccess(const std::string& skuid);
    /// The host's answer that a purchase was cancelled or failed: its pending request ends, so a
    /// later success answer for it grants nothing.
    void OnPurchaseCancelled(const std::string& skuid);
    void OnPurchaseFailed(const std::string& skuid);
    void VideoAdsReadyCallBack(const std::string& adsType);
    void VideoAdsClosedCallBack(const std::string& adsType);
    void VideoAdsSkippedCallBack(const std::string& adsType);
    void InterstitialAdClosedCallBack() {}
    /// Delivers one host message by its method name; unknown names are logged and dropped.
    void ReceiveHostMessage(const engine::HostMessage& message);

    static int CurrentLevelVideoCount();
    static void set_CurrentLevelVideoCount(int count);

    // Daily bonus.
    void InitDailyBonus();
    int GetBonusAlreadyGot() const { return bonusCount; }
    int GetBonusCount();
    void SetBonusCount();

    /// Whether the developer test mode is on (AppMain's setting; off by default).
    static bool IsTestMode();
    static bool IsDuringPause() { return m_is_during_pause; }
    static bool IsVideoShown() { return s_video_shown; }
    /// Number of purchase requests of `skuid` waiting for the host.
    static int PendingPurchaseCount(const std::string& skuid);

    static void ResetStatics();

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    static engine::HostActivity& Host();
    static bool IsKnownProduct(const std::string& skuid);
    static void LoadPendingPurchases();
    static void StorePendingPurchases();
    static bool TakePendingPurchase(const std::string& skuid);
    void EndPendingPurchase(const std::string& skuid, const char* outcome);
    // The pause around a video reaches the machine and the idle interstitial: defined with the
    // composition root (root/host/PlatformGameFlows.cpp), like the purchase and video flows.
    static void on_before_pause();
    static void on_after_pause();
    static void InvokeSlot(const std::function<void()>& slot);
    void Init();
    void DeliverHostMessages();
    std::int64_t DaysSinceLastBonus(std::int64_t server_seconds) const;

    int bonusCount = -1;
    std::string bonusTime = "0";

    static inline engine::Handle<Platform> s_instance;
    static inline engine::HostActivity* s_current_activity = nullptr;
    static inline bool m_is_during_pause = false;
    static inline bool s_video_shown = false;
    static inline bool s_pending_loaded = false;
    static inline std::map<std::string, int> s_pending_purchases;
};
