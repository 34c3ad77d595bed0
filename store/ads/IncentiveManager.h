#pragma once
#include <functional>
#include <string>

#include "app/modules/Module.h"
#include "data/rows/IncentVideoPlacement.h"

/// What an item that asked for a video is told when the video ends: completed or failed. The owner
/// bounds the listeners' life; a destroyed owner is told nothing.
struct VideoRequester {
    engine::Handle<engine::Object> owner;
    std::function<void()> on_video_complete_listener;
    std::function<void()> on_video_failed_listener;
};

/// Rewarded-video requests: each names its placement (the video is counted on it when it
/// completes), the item that asked for it, if any, and an analytics tag.
class IncentiveManager : public Module<IncentiveManager> {
    DECLARE_COMPONENT(IncentiveManager)
public:
    /// Raised with Invalid (-1) when a requested video completes.
    static inline engine::Event<IncentVideoPlacement> on_video_complete_event;
    static inline engine::Event<> on_video_available_updated_event;
    static inline engine::Event<> on_video_requested_event;

    /// Requests a video for `placement` on behalf of `premiumItem` (may be null).
    void show_incentivized(IncentVideoPlacement placement, const VideoRequester* premiumItem,
                           const std::string& adsType);
    /// Requests a video for `placement` for a caller that set the bridge's single-slot listeners.
    void show_incentivized(IncentVideoPlacement placement, const std::string& adsType) {
        show_incentivized(placement, nullptr, adsType);
    }
    /// The same, for a caller that names the placement by its table number.
    void show_incentivized(int placement, const std::string& adsType) {
        show_incentivized(static_cast<IncentVideoPlacement>(placement), nullptr, adsType);
    }
    /// Whether the host has a video ready.
    static bool IsCachedVideoAvailable();
    /// Set at initialisation; the giant-coin video promotion reads it.
    bool IsVideoOnboardingEnabled = false;
    /// Videos requested and completed in this run (the run's statistics).
    int RequestedCount() const { return m_requested; }
    int CompletedCount() const { return m_completed; }

    static void ResetStatics() {
        on_video_complete_event.Clear();
        on_video_available_updated_event.Clear();
        on_video_requested_event.Clear();
    }

protected:
    void AttemptToInitialize() override;

private:
    void on_video_ready();
    void on_video_success();
    void on_reward_failure();
    void on_video_skipped();

    bool m_has_premium_item = false;
    VideoRequester currentPremiumItem;
    int m_requested = 0;
    int m_completed = 0;
};
