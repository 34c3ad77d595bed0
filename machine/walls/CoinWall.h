#pragma once
#include "engine/core/Core.h"

namespace engine {
class Rigidbody;
}

/// One of the machine's two side walls. Raised, it closes a side gutter; it stays up for a barrier
/// time and then sinks back, hiding its object once fully lowered. Every raise while it is up adds
/// another barrier time. The wall travels along `m_direction` (local space) at one unit per second of
/// game time. With a kinematic Rigidbody on its object it moves by kinematic moves, so it pushes the
/// coins it meets. Its timer is held while the machine is paused, and its state is kept in the save.
class CoinWall : public engine::Component {
    DECLARE_COMPONENT(CoinWall)
public:
    enum class WallState { Rising = 0, Lowering = 1, FullyRisen = 2, FullyLowered = 3 };

    /// Raised on every raise.
    static inline engine::Event<> coin_wall_activated_event;
    /// Raised when the wall starts to sink.
    engine::Event<> coin_wall_lowering_event;
    /// Raised when a raise only added time to a wall that was already up.
    engine::Event<> coin_walls_time_boosted_event;

    // Scene data.
    float m_active_position_y = 0.0f;
    float m_inactive_position_y = 0.0f;
    float m_flush_surface_active_position_y = -0.035f;
    engine::Vector3 m_direction = engine::Vector3::up();
    /// Shown while the flush surface is active; may be empty.
    engine::Handle<engine::GameObject> m_flush_surface_collection_collider;
    /// This wall asks the machine for the raise sound.
    bool playAudio = false;

    /// Seconds before the raise sound plays.
    static constexpr float RAISE_SOUND_DELAY = 0.8f;

    /// Set-up: each raise adds `barrier_duration` seconds; computes the travel and hides the wall.
    /// The state is not reset.
    void init(float barrier_duration);
    /// Restores state, remaining time and height from the save record.
    void load_state();
    /// Writes state, remaining time and height into the save record.
    void save_state() const;
    /// No further barrier time; stops saving with the game.
    void shutdown();
    /// Raises the wall, or adds another barrier time when it is already up.
    void raise();
    /// Starts sinking (unless fully lowered) and drops the remaining time.
    void lower(bool silent);
    /// Holds or releases the timer and the motion; time spent held is never counted.
    void pause_timer(bool on_off);
    /// Flush-surface mode: a low lift without a countdown.
    void activate_flush_surface(bool is_active);

    float RemainingTime() const { return m_remaining_time; }
    bool PausedTimer() const { return m_paused_timer; }
    WallState CoinWallState() const { return m_state; }
    float NormalizedTime() const { return m_normalized_time; }
    float BarrierDuration() const { return m_barrier_duration; }
    /// Local position of the fully lowered wall.
    const engine::Vector3& StartingPosition() const { return m_starting_position; }

    void Awake() override;
    void Update() override;

private:
    void SaveOnGameSave();
    void StartRaise(bool silent);
    void StepRising(float dt, float elapsed, const engine::Vector3& scaled_direction, float transition_time);
    void StepFullyRisen(float elapsed);
    void StepLowering(float dt, const engine::Vector3& scaled_direction, float transition_time);
    void FinishLowering();
    /// Moves the wall to a local position: a kinematic move while its body is in the world, else a
    /// transform write.
    void PlaceAt(const engine::Vector3& local_position);
    void ShowFlushCollider(bool show);
    static void WakeAllItems();
    void SetWallObjectActive(bool active);

    engine::Handle<engine::Transform> m_cached_transform;
    engine::Handle<engine::Rigidbody> m_cached_body;
    engine::Vector3 m_starting_position;
    engine::Vector3 m_scaled_direction;
    engine::Vector3 m_flush_surface_scaled_direction;
    float m_last_frame_time = 0.0f;
    float m_remaining_time = 0.0f;
    float m_normalized_time = 0.0f;
    float m_coin_wall_transition_time = 1.0f;
    float m_movement_distance = 1.0f;
    float m_barrier_duration = 0.0f;
    float m_flush_surface_transition_time = 1.0f;
    float m_flush_surface_movement_distance = 1.0f;
    WallState m_state = WallState::FullyLowered;
    bool m_paused_timer = false;
    bool m_is_flush_surface_active = false;
    bool m_is_flush_surface_lowering = false;
};
