#pragma once
#include "engine/core/Core.h"

namespace engine {
class Rigidbody;
}

/// The pusher: a kinematic body on the machine that slides back and forth along world z in every
/// physics step, shoving what lies on the field towards the front edge (smaller z). The extended
/// (front) end `m_max_z` is therefore the smaller number and the retracted (back) end `m_min_z` the
/// larger one.
class Plow : public engine::Component {
    DECLARE_COMPONENT(Plow)
public:
    enum class PlowState { Backward = 0, Forward = 1 };

    /// What the speed boost and the mega push do to one step; the defaults change nothing.
    struct BoostEffects {
        float speed_factor = 1.0f;
        bool mega_push_active = false;
        float mega_push_speed_multiplier = 2.0f;
        float mega_push_max_z = -2.0f;
    };

    /// Applied to the speed in every step and in the cycle time.
    static constexpr float SPEED_MULTIPLIER = 1.05f;

    /// Raised when the forward stroke ends.
    static inline engine::Event<Plow*> on_plow_fully_extended_event;
    /// Raised when the back stroke ends.
    static inline engine::Event<Plow*> on_plow_fully_retracted_event;

    /// Base speed in world units per second.
    float m_speed = 0.55f;
    /// z of the fully extended (front) end.
    float m_max_z = 0.43f;
    /// z of the fully retracted (back) end.
    float m_min_z = 1.48f;
    /// The furthest forward z a mega push may take the plow on this machine: the boost's own forward
    /// limit holds where it lies behind it, and is held here where it would run the plow further.
    float m_mega_push_max_z = -2.0f;
    /// Shown while the speed boost runs; may be empty.
    engine::Handle<engine::GameObject> speedQuarroEffect;

    /// `m_speed` raised by 29 % for pusher-speed setting 1 and 57 % for setting 2; any other
    /// setting gives the base speed.
    static float SpeedForSetting(float base_speed, int pusher_speed_setting);

    /// No motion while set; the stroke direction is kept.
    bool Paused() const { return m_paused; }
    void set_Paused(bool paused) { m_paused = paused; }
    /// Turns into `Paused` at the next retracted end.
    bool Disabled() const { return m_disabled; }
    void set_Disabled(bool disabled) { m_disabled = disabled; }

    /// Current world z of the plow.
    float CurrentZ() const;
    float MaxZ() const { return m_max_z; }
    float MinZ() const { return m_min_z; }
    PlowState CurrentState() const { return m_current_state; }
    /// Speed after the pusher-speed setting, before the per-step multiplier and boosts.
    float CurrentSpeed() const { return m_current_speed; }
    /// Seconds of one full stroke, back and forth, at the setting's speed; boosts are not counted.
    float CycleTime() const;
    /// World position of the plow.
    engine::Vector3 PlowCenterBottomWorldPosition() const;

    void SetSpeedQuarroEffectState(bool show);
    /// The speed boost's factor on the plow's speed while it runs (1 otherwise); set by the boost.
    float SpeedBoostFactor() const { return m_speed_boost_factor; }
    void set_SpeedBoostFactor(float factor) { m_speed_boost_factor = factor > 0.0f ? factor : 1.0f; }
    /// Recomputes the speed for another pusher-speed setting.
    void ModifySpeed(int multiplier);
    void disable() { m_disabled = true; }
    void enable() {
        m_paused = false;
        m_disabled = false;
    }
    void Initialize() {}

    /// One physics step of `dt` seconds under the given boost effects: moves the body by its
    /// kinematic move and turns at the ends of the stroke.
    void Advance(float dt, const BoostEffects& boosts);

    void Awake() override;
    void FixedUpdate() override;

    /// Drops every listener of the stroke events (a new run in the same process).
    static void ResetStatics();

private:
    /// The speed boost's factor, and the effects of the registered mega push while it is Active: its
    /// speed multiplier and its forward limit, held at `m_mega_push_max_z`.
    BoostEffects ActiveBoostEffects() const;
    void MoveTo(const engine::Vector3& position);
    void ReachedExtendedEnd();
    void ReachedRetractedEnd();

    engine::Handle<engine::Transform> m_cached_transform;
    engine::Handle<engine::Rigidbody> m_cached_rigidbody;
    engine::Vector3 m_new_position;
    PlowState m_current_state = PlowState::Backward;
    float m_speed_boost_factor = 1.0f;
    float m_current_speed = 0.0f;
    bool m_paused = false;
    bool m_disabled = false;
};
