#pragma once
#include <cstdint>
#include <string>

namespace engine {

/// Answers of the host calls when no host is present.
struct HostFallback {
    static constexpr bool kInterstitialAdsReady = false;
    static constexpr bool kVideoAdsReady = false;
    static constexpr bool kAdsFree = false;
    static constexpr int kABTestType = 2;
    static constexpr bool kFirstTimeInstallState = false;
    static constexpr std::int64_t kServerTime = -1;
    static constexpr bool kNetworkAccess = true;
    static constexpr const char* kPhoneModel = "";
    static constexpr std::int64_t kPhoneMemory = 400;
    static constexpr int kAPILevel = 20;
    static constexpr bool kNotificationOn = true;
};

/// The host activity the game runs inside (the mobile app shell): store billing, ads, analytics,
/// notifications, toasts, rating, server time, the A/B group and device facts. Each method is one
/// named call of the host with its arguments in the host's order, so the C++ names are the host's
/// method names. Answers of the host arrive later as messages (see HostMessageQueue).
class HostActivity {
public:
    virtual ~HostActivity() = default;

    virtual void internalCreateBilling(const std::string& productIdsJoinedByHash) = 0;
    virtual void internalBilling(const std::string& productId) = 0;
    virtual void internalShowAdsBanner() = 0;
    virtual void internalHideAdsBanner() = 0;
    virtual void internalShowAdsInterstitial() = 0;
    virtual bool internalShowInterstitialAdsReady() = 0;
    virtual void internalShowVideoAds() = 0;
    virtual bool internalIsVideoAdsReady() = 0;
    virtual bool internalIsAdsFree() = 0;
    virtual void setAdsFree(bool adsFree) = 0;
    virtual int internalGetABTestType() = 0;
    virtual bool getFirstTimeInstallState() = 0;
    virtual void internalHideFakeLoading() = 0;
    /// Server time in seconds.
    virtual std::int64_t internalGetServerTime() = 0;
    virtual void internalRating() = 0;
    virtual bool CheckNetworkAccess() = 0;
    virtual void flurryLogEvent(const std::string& eventName) = 0;
    virtual void flurryLogEventMap(const std::string& title, const std::string& name,
                                   const std::string& value) = 0;
    virtual void flurryLogError(const std::string& title, const std::string& name,
                                const std::string& value) = 0;
    virtual std::string getModel() = 0;
    virtual void shareImage(const std::string& imagePath, const std::string& text, int extraData) = 0;
    virtual void showToastLong(const std::string& text) = 0;
    virtual void showToastShort(const std::string& text) = 0;
    /// Device memory in megabytes.
    virtual std::int64_t getPhoneMemory() = 0;
    virtual int getAPILevel() = 0;
    virtual bool isNotificationOn() = 0;
    virtual void setNotificationStatus(bool isNotificationOn) = 0;
    virtual void ClearNotification() = 0;
    virtual void setNotificationAlarm(bool isEvening, int randomIndex) = 0;
    /// Seconds from now.
    virtual void setMaxRegenNotification(int seconds) = 0;
    virtual void setClaimableNotification(int seconds) = 0;

    /// The host the process runs in, or null when there is none (desktop and headless runs).
    static HostActivity* Current();
    /// Binds `host` (not owned; null: no host). Returns the previous one.
    static HostActivity* Bind(HostActivity* host);
};

}  // namespace engine
