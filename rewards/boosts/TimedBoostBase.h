#pragma once
#include <string>

#include "engine/core/Core.h"
#include "engine/platform/DateTime.h"
#include "rewards/boosts/BoostBase.h"

/// A boost that runs until an absolute end date, kept in the save, so it survives restarts and runs on
/// while the game is away. The seconds left are always worked out from that date and the clock (never
/// counted down on a clock of their own), so the countdown and the saved end cannot drift apart, and a
/// boost that ran out while the game's clock stood still is not taken for running. Each trigger adds
/// the row's duration: to the end of a running boost, else from now. The registry's poll switches it
/// on and off (`update_is_active`).
class TimedBoostBase : public BoostBase {
public:
    /// Raised with true when the boost activates, false when it ends.
    engine::Event<bool> on_boost_active_changed_event;

    /// Keeps the larger multiplier (recomputing the factors at once when it grows), then adds the
    /// row's duration and asks the registry to poll.
    void trigger(float factor_multiplier) override;
    void add_seconds(float seconds);
    void add_time_span(engine::TimeSpan span) { add_seconds(static_cast<float>(span.TotalSeconds())); }
    /// Ends the boost now: multiplier 1, no end date, nothing left.
    void deactivate();

    void init() override;
    void load() override;
    void save() override;

    /// Seconds left from the end date and the clock; 0 once it has passed.
    void update_seconds_remaining();
    /// Active while seconds are left; on a change runs the activation or deactivation step. True when
    /// the state changed.
    bool update_is_active();

    float SecondsRemaining() const { return m_seconds_remaining; }
    bool IsActive() const { return m_is_active; }
    engine::DateTime EndTime() const { return m_end_time; }
    float CurrentFactorMultiplier() const { return m_current_factor_multiplier; }
    float DefaultSecondsToAdd() const { return boostData ? boostData->duration : 0.0f; }
    const std::string& DisplayDefaultDuration() const { return m_display_default_duration; }
    const std::string& SaveKeyEndTime() const { return m_save_key_end_time; }
    const std::string& SaveKeyFactorMultiplier() const { return m_save_key_factor_multiplier; }

protected:
    /// Sets the active factors from the factors and the multiplier and raises the event with true.
    virtual void on_activate();
    /// Puts the active factors back to their resting values and raises the event with false.
    virtual void on_deactivate();

    bool m_is_active = false;
    engine::DateTime m_end_time;
    float m_seconds_remaining = 0.0f;
    std::string m_display_default_duration;
    std::string m_save_key_end_time;
    std::string m_save_key_factor_multiplier;
    float m_current_factor_multiplier = 1.0f;
};
