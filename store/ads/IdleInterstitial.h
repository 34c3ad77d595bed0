#pragma once
#include <functional>

#include "engine/core/Core.h"

/// Asks the host for an interstitial after `m_idle_time` seconds of game time without a touch, the
/// back key or a resume, but never while the shop, an ads-off tutorial prompt or the rate dialog is up:
/// the count goes on meanwhile, so the interstitial comes in the first frame after the block ends.
/// The host bridge turns the count off while a video plays.
class IdleInterstitial : public engine::Component {
    DECLARE_COMPONENT(IdleInterstitial)
public:
    static constexpr float IDLE_SECONDS = 30.0f;

    virtual void enable() { Enabled = true; }
    virtual void disable() { Enabled = false; }
    bool Enabled = true;

    static void pause_counter() { ++s_counter_pause_requests; }
    static void unpause_counter() {
        if (s_counter_pause_requests > 0)
            --s_counter_pause_requests;
    }
    static bool IsCounterPaused() { return s_counter_pause_requests > 0; }
    float Counter() const { return m_idle_interstitial_counter; }
    int ShowTimeThreshold() const { return static_cast<int>(m_idle_time); }
    /// Interstitials asked of the host in this run.
    int RequestCount() const { return m_requests; }
    /// Whether a screen that keeps interstitials away is up.
    static bool IsBlocked();
    /// Whether the rate dialog is open: the dialog sits on the HUD's floor above the store, so the
    /// composition root installs the question at start.
    static inline std::function<bool()> isRateDialogActive;

    static void ResetStatics() {
        s_counter_pause_requests = 0;
        isRateDialogActive = nullptr;
    }

    void Start() override;
    void Update() override;

private:
    void ResetCounter() { m_idle_interstitial_counter = 0.0f; }

    float m_idle_time = IDLE_SECONDS;
    float m_idle_interstitial_counter = 0.0f;
    int m_requests = 0;
    static inline int s_counter_pause_requests = 0;
};
