/*
 * Passes video requests to the platform and routes the outcome back to the requester. One pending
 * item is kept at a time; success, failure and skip each clear it.
 */
#include "store/ads/IncentiveManager.h"

#include "app/host/Platform.h"
#include "store/ads/IncentivizedInfo.h"

void IncentiveManager::AttemptToInitialize() {
    Platform::OnVideoAdsReadyEvent.Add(this, &IncentiveManager::on_video_ready);
    Platform::OnVideoAdsSuccessEvent.Add(this, &IncentiveManager::on_video_success);
    Platform::OnVideoAdsFailEvent.Add(this, &IncentiveManager::on_reward_failure);
    Platform::OnVideoAdsSkippedEvent.Add(this, &IncentiveManager::on_video_skipped);
    IsVideoOnboardingEnabled = true;
}

bool IncentiveManager::IsCachedVideoAvailable() {
    return Platform::IsVideoAdsReady();
}

// The requester is copied, so the caller's object need not outlive the call. A second request
// replaces a pending item without calling its listeners.
void IncentiveManager::show_incentivized(IncentVideoPlacement placement, const VideoRequester* premiumItem,
                                         const std::string& adsType) {
    m_has_premium_item = premiumItem != nullptr;
    currentPremiumItem = premiumItem ? *premiumItem : VideoRequester{};
    ++m_requested;
    IncentivizedInfo::incentivized_shown(placement);
    on_video_requested_event.Raise();
    // Asked last, so a platform that answers at once already finds the pending item and the
    // counters in place.
    Platform::ShowVideoAdsWithReadyCheck(adsType);
}

void IncentiveManager::on_video_ready() {
    on_video_available_updated_event.Raise();
}

void IncentiveManager::on_video_success() {
    ++m_completed;
    // Taken out first: a listener that asks for the next video sets a new pending item.
    VideoRequester item = std::move(currentPremiumItem);
    const bool had_item = m_has_premium_item;
    // Moving leaves the old item in an unspecified state, so it is emptied explicitly.
    currentPremiumItem = {};
    m_has_premium_item = false;
    if (had_item && item.owner && item.on_video_complete_listener)
        item.on_video_complete_listener();
    // Raised with or without a pending item, and with Invalid as the placement, so listeners
    // cannot tell from it which placement was watched.
    on_video_complete_event.Raise(IncentVideoPlacement::Invalid);
}

void IncentiveManager::on_reward_failure() {
    VideoRequester item = std::move(currentPremiumItem);
    const bool had_item = m_has_premium_item;
    currentPremiumItem = {};
    m_has_premium_item = false;
    if (had_item && item.owner && item.on_video_failed_listener)
        item.on_video_failed_listener();
}

// A skip calls neither of the requester's listeners.
void IncentiveManager::on_video_skipped() {
    currentPremiumItem = {};
    m_has_premium_item = false;
}
