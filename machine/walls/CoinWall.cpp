/*
 * Drives a side wall up and down as a small state machine stepped by Update. Height is kept as a
 * fraction from 0 (lowered) to 1 (raised) and turned into a position by adding a scaled direction
 * to the starting position. Motion follows the frame's delta time, while the barrier countdown
 * uses the time since the last recorded timestamp. Awake has to record the starting position and
 * init the travel before load_state can place the wall. The flush-surface mode shares the same
 * states and height fraction but has its own, separate travel.
 */
#include "machine/walls/CoinWall.h"

#include <cmath>

#include "app/startup/GameShell.h"
#include "data/save/SavedDataManager.h"
#include "engine/physics/Rigidbody.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/field/ItemStorage.h"

namespace {

using engine::Mathf;
using engine::Vector3;

/// One step of the normalised height towards `sign` (+1 up, -1 down). A travel of zero length
/// arrives at once, so that a zero transition time never divides (0 / 0 would give NaN heights
/// whenever the game time stands).
float StepNormalized(float current, float dt, float transition_time, float sign) {
    // Written as a negated comparison so that a NaN time also takes this branch.
    if (!(transition_time > 0.0f))
        return sign > 0.0f ? 1.0f : 0.0f;
    // With a transition time of 0.5 and a dt of 0.02 the step is 0.04, so a full rise takes 25
    // frames.
    return Mathf::Clamp01(current + sign * dt / transition_time);
}

// Guards values read from the save: a NaN remaining time would never compare as <= 0, and the wall
// would stay up for good.
float FiniteOrZero(float value) {
    return std::isfinite(value) ? value : 0.0f;
}

}  // namespace

void CoinWall::Awake() {
    m_cached_transform = transform();
    m_cached_body = GetComponent<engine::Rigidbody>();
    m_starting_position = transform()->localPosition();
}

void CoinWall::init(float barrier_duration) {
    m_cached_body = GetComponent<engine::Rigidbody>();
    m_barrier_duration = barrier_duration;
    m_normalized_time = 0.0f;
    const float travel = std::fabs(m_active_position_y - m_inactive_position_y);
    // Using the distance as the duration gives a speed of one unit per second. From -0.2 to 0.3
    // the travel is 0.5 units in 0.5 s; the flush height of -0.035 is reached from there in 0.165
    // s.
    m_coin_wall_transition_time = travel;
    m_movement_distance = travel;
    m_scaled_direction = m_direction * travel;
    const float flush_travel = std::fabs(m_flush_surface_active_position_y - m_inactive_position_y);
    m_flush_surface_transition_time = flush_travel;
    m_flush_surface_movement_distance = flush_travel;
    m_flush_surface_scaled_direction = m_direction * flush_travel;
    SetWallObjectActive(false);
    // The machine writes the walls only when it shuts down, which never happens in play; saving
    // with every game save is what lets a raised wall survive a restart.
    GameShell::on_before_save_event.Remove(this, &CoinWall::SaveOnGameSave);
    // Paired with the removal above, so calling init again leaves a single subscription.
    GameShell::on_before_save_event.Add(this, &CoinWall::SaveOnGameSave);
}

void CoinWall::shutdown() {
    m_barrier_duration = 0.0f;
    GameShell::on_before_save_event.Remove(this, &CoinWall::SaveOnGameSave);
}

void CoinWall::load_state() {
    SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    if (!save) {
        engine::Log::Warning("CoinWall::load_state: no save loaded");
        return;
    }
    const auto& record = save->record();
    const int state = record.coinwallstate();
    // The check relies on Rising being the lowest enum value and FullyLowered the highest; a state
    // added outside that range would be rejected here.
    if (state < static_cast<int>(WallState::Rising) || state > static_cast<int>(WallState::FullyLowered)) {
        engine::Log::Warning("CoinWall::load_state: unknown wall state " + std::to_string(state) +
                             ", lowered");
        m_state = WallState::FullyLowered;
        m_remaining_time = 0.0f;
        m_normalized_time = 0.0f;
    } else {
        m_state = static_cast<WallState>(state);
        m_remaining_time = FiniteOrZero(record.coinwallremainingtime());
        m_normalized_time = Mathf::Clamp01(FiniteOrZero(record.coinwallnormalizedtime()));
    }
    // The height is restored along the wall's own travel, so a wall saved halfway through its rise
    // continues from the middle.
    if (engine::Transform* t = m_cached_transform.get())
        t->set_localPosition(m_starting_position + m_scaled_direction * m_normalized_time);
    // init leaves the object hidden, so a wall that was up or moving has to be shown again.
    SetWallObjectActive(m_state != WallState::FullyLowered);
    m_last_frame_time = engine::Time::time();
}

void CoinWall::save_state() const {
    SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    if (!save)
        return;
    auto& record = save->record();
    record.set_coinwallstate(static_cast<int>(m_state));
    record.set_coinwallremainingtime(m_remaining_time);
    record.set_coinwallnormalizedtime(m_normalized_time);
}

void CoinWall::SaveOnGameSave() {
    save_state();
}

void CoinWall::raise() {
    // Read before StartRaise, which changes the state. A wall that is sinking counts as not up, so
    // raising it again reports an activation but no time boost.
    const bool was_up = m_state == WallState::Rising || m_state == WallState::FullyRisen;
    StartRaise(false);
    coin_wall_activated_event.Raise();
    if (was_up)
        coin_walls_time_boosted_event.Raise();
}

void CoinWall::StartRaise(bool silent) {
    // The height fraction is left alone, so a sinking wall turns round where it is instead of
    // jumping to the bottom.
    if (m_state == WallState::Lowering || m_state == WallState::FullyLowered) {
        m_state = WallState::Rising;
        if (!silent && playAudio)
            if (Machine* machine = MachineManager::CurrentMachine())
                machine->PlayRaiseWallSound(RAISE_SOUND_DELAY);
    }
    SetWallObjectActive(true);
    // Update leaves the timestamp untouched while the wall is fully lowered; without this reset
    // the first step would charge all that hidden time to the countdown.
    m_last_frame_time = engine::Time::time();
    // Time accumulates: with a barrier of 30 s and 25 s left, another raise gives 55 s. In
    // flush-surface mode nothing is added.
    if (!m_is_flush_surface_active)
        m_remaining_time += m_barrier_duration;
}

void CoinWall::lower(bool silent) {
    if (m_state != WallState::FullyLowered) {
        m_state = WallState::Lowering;
        if (!silent)
            engine::Log::Info("todo play sound");
    }
    // This and the event below also run for a wall that is already fully lowered, whose state
    // stays as it is.
    m_remaining_time = 0.0f;
    coin_wall_lowering_event.Raise();
}

void CoinWall::pause_timer(bool on_off) {
    m_paused_timer = on_off;
    // Moves the timestamp past the held period, so the next step subtracts only the time since the
    // release.
    if (!on_off)
        m_last_frame_time = engine::Time::time();
}

void CoinWall::Update() {
    // Flush-surface mode sets the pause flag itself, yet its lift still has to move, hence the
    // exception.
    if (m_state == WallState::FullyLowered || (m_paused_timer && !m_is_flush_surface_active))
        return;
    const float now = engine::Time::time();
    const float dt = engine::Time::deltaTime();
    const float elapsed = now - m_last_frame_time;
    // Barrier time left means the full travel, even in flush-surface mode. The short flush travel
    // applies only with no time left, while the mode is active or its lift is sinking back. A wall
    // whose countdown has just run out therefore still sinks along its full travel.
    const bool own_travel =
        m_remaining_time > 0.0f || (!m_is_flush_surface_active && !m_is_flush_surface_lowering);
    const Vector3& scaled_direction = own_travel ? m_scaled_direction : m_flush_surface_scaled_direction;
    const float transition_time = own_travel ? m_coin_wall_transition_time : m_flush_surface_transition_time;
    switch (m_state) {
        case WallState::Rising:
            StepRising(dt, elapsed, scaled_direction, transition_time);
            break;
        case WallState::FullyRisen:
            StepFullyRisen(elapsed);
            break;
        case WallState::Lowering:
            StepLowering(dt, scaled_direction, transition_time);
            break;
        case WallState::FullyLowered:
            break;
    }
    m_last_frame_time = now;
}

void CoinWall::StepRising(float dt, float elapsed, const Vector3& scaled_direction, float transition_time) {
    // The countdown already runs during the rise: 30 s of barrier time and a 0.5 s rise leave
    // about 29.5 s at the top. Running out here does not stop the rise; the wall starts to sink
    // from the fully risen state.
    if (!m_is_flush_surface_active)
        m_remaining_time -= elapsed;
    m_normalized_time = StepNormalized(m_normalized_time, dt, transition_time, 1.0f);
    if (Mathf::Approximately(m_normalized_time, 1.0f))
        m_state = WallState::FullyRisen;
    PlaceAt(m_starting_position + scaled_direction * m_normalized_time);
    m_is_flush_surface_lowering = false;
}

void CoinWall::StepFullyRisen(float elapsed) {
    if (m_is_flush_surface_active)
        return;
    m_remaining_time -= elapsed;
    // After the flush surface ends with no time left, the first step here brings the wall down
    // silently.
    if (m_remaining_time <= 0.0f)
        lower(m_is_flush_surface_lowering);
}

void CoinWall::StepLowering(float dt, const Vector3& scaled_direction, float transition_time) {
    m_normalized_time = StepNormalized(m_normalized_time, dt, transition_time, -1.0f);
    // Finishing on an approximate zero ends the motion in the exact starting position, free of
    // rounding left by the steps.
    if (Mathf::Approximately(m_normalized_time, 0.0f))
        FinishLowering();
    else
        PlaceAt(m_starting_position + scaled_direction * m_normalized_time);
}

void CoinWall::FinishLowering() {
    m_state = WallState::FullyLowered;
    // Placed by a transform write: the object leaves the world right after, so a kinematic move
    // would never land. Hiding the wall wakes whatever leaned on it.
    if (engine::Transform* t = m_cached_transform.get())
        t->set_localPosition(m_starting_position);
    if (m_flush_surface_collection_collider) {
        ShowFlushCollider(false);
        WakeAllItems();
    }
    SetWallObjectActive(false);
}

void CoinWall::activate_flush_surface(bool is_active) {
    // Set before StartRaise, which checks this flag to decide whether to add barrier time.
    m_is_flush_surface_active = is_active;
    if (is_active) {
        m_is_flush_surface_lowering = false;
        m_paused_timer = true;
        StartRaise(true);
    } else {
        m_paused_timer = false;
        // Barrier time is not consumed while the mode is active, so a wall that entered with 12 s
        // left resumes its countdown from 12 s. With none left, it is marked to sink along the
        // flush travel.
        m_is_flush_surface_lowering = m_remaining_time <= 0.0f;
        m_last_frame_time = engine::Time::time();
    }
    if (m_flush_surface_collection_collider) {
        ShowFlushCollider(is_active);
        if (!is_active)
            WakeAllItems();
    }
}

void CoinWall::WakeAllItems() {
    if (ItemStorage* storage = ItemStorage::Instance())
        storage->wake_all_items();
}

void CoinWall::PlaceAt(const Vector3& local_position) {
    engine::Transform* t = m_cached_transform.get();
    if (!t)
        return;
    engine::Rigidbody* body = m_cached_body.get();
    if (body && body->isKinematic() && body->link().registered()) {
        engine::Transform* parent = t->parent();
        // MovePosition takes a world position, so the local one is converted through the parent;
        // without a parent the two are the same.
        body->MovePosition(parent ? parent->TransformPoint(local_position) : local_position);
        return;
    }
    t->set_localPosition(local_position);
}

void CoinWall::ShowFlushCollider(bool show) {
    // Hiding or showing the collider wakes the items that rest on it.
    if (engine::GameObject* collider = m_flush_surface_collection_collider.get())
        collider->SetActive(show);
}

void CoinWall::SetWallObjectActive(bool active) {
    if (engine::GameObject* object = gameObject())
        object->SetActive(active);
}
