#pragma once
#include <string>
#include "app/modules/Module.h"

#include "app/host/Platform.h"
/// Rewarded-video requests.
class IncentiveManager : public Module<IncentiveManager> {
    DECLARE_COMPONENT(IncentiveManager)
public:
    /// Counts the placement as shown and asks the bridge for a video.
    void show_incentivized(int placement, const std::string& adsType) {
        (void)placement;
        Platform::ShowVideoAdsWithReadyCheck(adsType);
    }

protected:
    void AttemptToInitialize() override {
        Platform::OnVideoAdsReadyEvent.Add(this, &IncentiveManager::OnVideoEvent);
        Platform::OnVideoAdsSuccessEvent.Add(this, &IncentiveManager::OnVideoEvent);
        Platform::OnVideoAdsFailEvent.Add(this, &IncentiveManager::OnVideoEvent);
        Platform::OnVideoAdsSkippedEvent.Add(this, &IncentiveManager::OnVideoEvent);
    }

private:
    void OnVideoEvent() {}
};
