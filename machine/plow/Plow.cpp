/*
 * Drives the plow back and forth between two z positions, one physics step at a time. FixedUpdate
 * collects the boost effects afresh and hands them to Advance, which works out the next z,
 * requests the move and turns the stroke at an end, where an event is raised. Awake must run
 * first, since it fills the cached handles, the position and the speed that the steps use.
 */
#include "machine/plow/Plow.h"

#include <algorithm>
#include <cmath>

#include "data/save/PlayerCoreData.h"
#include "data/save/SavedDataManager.h"
#include "engine/physics/Rigidbody.h"
#include "rewards/boosts/BoostManager.h"
#include "rewards/boosts/InstantBoostMegaPushWithCoinWave.h"

namespace {

/// The pusher-speed setting stored with the core counters; 0 before any player data is loaded.
int StoredPusherSpeedSetting() {
    const SavedDataManager::PlayerCoreData* core = SavedDataManager::playerCoreData();
    return core ? core->currentPusherSpeedMultiplier : 0;
}

}  // namespace

// With a base of 0.55, setting 1 gives 0.55 + 0.55 * 0.29 = 0.7095 and setting 2 gives 0.8635.
float Plow::SpeedForSetting(float base_speed, int pusher_speed_setting) {
    float bonus = 0.0f;
    if (pusher_speed_setting == 1)
        bonus = 0.29f;
    else if (pusher_speed_setting == 2)
        bonus = 0.57f;
    return base_speed + base_speed * bonus;
}

void Plow::Awake() {
    m_cached_rigidbody = GetComponent<engine::Rigidbody>();
    m_cached_transform = transform();
    // Later steps replace z alone, so the moves keep the x and y read here.
    m_new_position = transform()->position();
    m_current_speed = SpeedForSetting(m_speed, StoredPusherSpeedSetting());
    m_paused = false;
}

void Plow::FixedUpdate() {
    Advance(engine::Time::fixedDeltaTime(), ActiveBoostEffects());
}

Plow::BoostEffects Plow::ActiveBoostEffects() const {
    BoostEffects effects;
    effects.speed_factor = m_speed_boost_factor;
    const auto* mega = dynamic_cast<const InstantBoostMegaPushWithCoinWave*>(
        BoostManager::get_instant_boost(BoostType::InstantBoostMegaPushWithCoinWave));
    if (mega && mega->CurrentMegaPushState() == InstantBoostMegaPushWithCoinWave::MegaPushState::Active) {
        effects.mega_push_active = true;
        effects.mega_push_speed_multiplier = mega->PlowSpeedMultiplier();
        // Smaller z lies further forward, so max picks the shorter reach: with a machine limit of
        // -2, a boost limit of -3 is held at -2, while -1 is kept.
        effects.mega_push_max_z = std::max(mega->PlowMaxZ(), m_mega_push_max_z);
    }
    return effects;
}

void Plow::Advance(float dt, const BoostEffects& boosts) {
    if (m_paused)
        return;
    float speed = m_current_speed * SPEED_MULTIPLIER * boosts.speed_factor;
    // If a mega push ends while the plow is still moving forward beyond m_max_z, the next step is
    // already past this limit and turns it at once.
    float forward_limit = m_max_z;
    if (boosts.mega_push_active) {
        speed *= boosts.mega_push_speed_multiplier;
        forward_limit = boosts.mega_push_max_z;
    }
    const float direction = m_current_state == PlowState::Forward ? -1.0f : 1.0f;
    const float z = CurrentZ() + speed * dt * direction;
    m_new_position.z = z;
    MoveTo(m_new_position);
    // The kinematic move lands during this step's simulation, so `z` is where the plow stands once
    // the step has run: it turns in the step that reaches or passes an end, overshooting by at most
    // one step of motion.
    if (m_current_state == PlowState::Forward) {
        if (z <= forward_limit)
            ReachedExtendedEnd();
    } else if (z >= m_min_z) {
        ReachedRetractedEnd();
    }
}

void Plow::ReachedExtendedEnd() {
    // The state flips before the event, so listeners see the new direction.
    m_current_state = PlowState::Backward;
    on_plow_fully_extended_event.Raise(this);
}

void Plow::ReachedRetractedEnd() {
    m_current_state = PlowState::Forward;
    on_plow_fully_retracted_event.Raise(this);
    // Read after the event, so a listener calling disable() stops the plow at this same end; its
    // next stroke is then a forward one.
    if (m_disabled)
        m_paused = true;
}

void Plow::MoveTo(const engine::Vector3& position) {
    if (engine::Rigidbody* body = m_cached_rigidbody.get())
        body->MovePosition(position);
    else if (engine::Transform* t = m_cached_transform.get())
        t->set_position(position);  // no body: nothing is pushed, the plow still sweeps
}

float Plow::CurrentZ() const {
    const engine::Transform* t = m_cached_transform.get();
    return t ? t->position().z : transform()->position().z;
}

// The default ends and a speed of 0.55 give 1.05 * 2 / (0.55 * 1.05), about 3.64 seconds. The
// speed must not be 0, as it is before Awake.
float Plow::CycleTime() const {
    return std::fabs(m_max_z - m_min_z) * 2.0f / (m_current_speed * SPEED_MULTIPLIER);
}

engine::Vector3 Plow::PlowCenterBottomWorldPosition() const {
    return transform()->position();
}

void Plow::SetSpeedQuarroEffectState(bool show) {
    if (engine::GameObject* effect = speedQuarroEffect.get())
        effect->SetActive(show);
}

// Takes a setting number, not a factor, and starts from m_speed, so repeated calls do not
// compound.
void Plow::ModifySpeed(int multiplier) {
    m_current_speed = SpeedForSetting(m_speed, multiplier);
}

void Plow::ResetStatics() {
    on_plow_fully_extended_event.Clear();
    on_plow_fully_retracted_event.Clear();
}
