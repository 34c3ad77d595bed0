/*
 * Stands in for a platform host without keeping any state. Requests have empty bodies, so nothing
 * is shown, scheduled or reported back, and queries read values from HostFallback, which is the
 * place to change an answer. The analytics calls are the ones with a body elsewhere, because they
 * write to the log.
 */
#pragma once
#include "engine/platform/HostActivity.h"

namespace engine {

/// The built-in "no host": every call does nothing and every query answers its fallback. Analytics
/// calls go to the log at debug level so that a developer can still see them.
class NoHostActivity final : public HostActivity {
public:
    // With no members to share or protect, one object can serve all callers.
    static NoHostActivity& Shared();

    // Code that starts a billing or ad request here gets no result from it and must not wait for
    // one.
    void internalCreateBilling(const std::string&) override {}
    void internalBilling(const std::string&) override {}
    void internalShowAdsBanner() override {}
    void internalHideAdsBanner() override {}
    void internalShowAdsInterstitial() override {}
    bool internalShowInterstitialAdsReady() override { return HostFallback::kInterstitialAdsReady; }
    void internalShowVideoAds() override {}
    bool internalIsVideoAdsReady() override { return HostFallback::kVideoAdsReady; }
    bool internalIsAdsFree() override { return HostFallback::kAdsFree; }
    // The value is dropped: internalIsAdsFree goes on giving its fallback after setAdsFree(true).
    void setAdsFree(bool) override {}
    int internalGetABTestType() override { return HostFallback::kABTestType; }
    bool getFirstTimeInstallState() override { return HostFallback::kFirstTimeInstallState; }
    void internalHideFakeLoading() override {}
    // A stored value and not a running clock, so code must not wait for it to advance.
    std::int64_t internalGetServerTime() override { return HostFallback::kServerTime; }
    void internalRating() override {}
    bool CheckNetworkAccess() override { return HostFallback::kNetworkAccess; }
    void flurryLogEvent(const std::string& eventName) override;
    void flurryLogEventMap(const std::string& title, const std::string& name,
                           const std::string& value) override;
    void flurryLogError(const std::string& title, const std::string& name, const std::string& value) override;
    std::string getModel() override { return HostFallback::kPhoneModel; }
    void shareImage(const std::string&, const std::string&, int) override {}
    void showToastLong(const std::string&) override {}
    void showToastShort(const std::string&) override {}
    std::int64_t getPhoneMemory() override { return HostFallback::kPhoneMemory; }
    int getAPILevel() override { return HostFallback::kAPILevel; }
    bool isNotificationOn() override { return HostFallback::kNotificationOn; }
    // As with setAdsFree, isNotificationOn does not reflect what is set here.
    void setNotificationStatus(bool) override {}
    void ClearNotification() override {}
    void setNotificationAlarm(bool, int) override {}
    void setMaxRegenNotification(int) override {}
    void setClaimableNotification(int) override {}
};

}  // namespace engine
