/*
 * Runs quakes as coroutines: one per item on the field for its delayed kick, and one for the
 * camera, which also keeps the time of the quake. The camera routine turns the camera through its
 * stages, waits, lowers the count of running quakes and then asks the giant coin effect for its
 * coins. Disabling the system resets both the count and the camera.
 */
#include "machine/effects/EarthquakeSystem.h"

#include <algorithm>

#include "data/progression/Progression.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "machine/effects/CoinEffectGiant.h"
#include "machine/field/ItemCollectable.h"
#include "machine/field/ItemStorage.h"

void EarthquakeSystem::AttemptToInitialize() {
    m_camera.Capture(m_camera_to_shake.get());
}

engine::Vector3 EarthquakeSystem::KickVelocity() {
    const Progression* progression = Progression::Instance();
    const float power =
        progression ? progression->GetUpgradePropertyByType(UpgradeType::MegaCoinHitPower) : 1.0f;
    // The upgrade can only strengthen the kick: power 1.5 gives (0, 0.27, -0.12), while 0.5 still
    // gives the base velocity.
    return EARTHQUAKE_VELOCITY * std::max(1.0f, power);
}

void EarthquakeSystem::do_earthquake_effect() {
    ++m_quakes_in_progress;
    if (const ItemStorage* storage = ItemStorage::Instance())
        for (ItemCollectable* item : storage->CollectablesOnField())
            StartCoroutine(kick_routine(item->gameObject()));
    StartCoroutine(camera_routine());
}

engine::Routine EarthquakeSystem::kick_routine(engine::Handle<engine::GameObject> item) {
    const engine::GameObject* object = item.get();
    if (!object || object->transform()->position().z <= MIN_Z_FOR_QUAKE)
        co_return;
    // An item at z = -1.7 waits (0.3 + 1.7) * 0.15 = 0.3 s.
    co_await engine::WaitForSeconds{KickDelay(object->transform()->position().z)};
    // The item may have gone or moved past the limit during the wait, so both are checked again.
    object = item.get();
    if (!object || object->transform()->position().z <= MIN_Z_FOR_QUAKE)
        co_return;
    if (engine::Rigidbody* body = object->GetComponent<engine::Rigidbody>())
        body->set_velocity(body->velocity() + KickVelocity());
}

engine::Routine EarthquakeSystem::camera_routine() {
    Vibrate();
    // Retries the capture when initialization found no camera, but not during a jolt, when the
    // angles are not those at rest.
    if (!m_camera.IsRunning() && !m_camera.Camera())
        m_camera.Capture(m_camera_to_shake.get());
    m_camera.Begin();
    for (const engine::Vector3& stage : EARTHQUAKE_CAMERA_SHAKE_STAGES) {
        m_camera.Turn(stage);
        co_await engine::WaitForEndOfFrame{};
    }
    m_camera.End();
    co_await engine::WaitForSeconds{EARTHQUAKE_PAUSE_BEFORE_COIN_SPAWN};
    if (m_quakes_in_progress > 0)
        --m_quakes_in_progress;
    if (CoinEffectGiant* giant = CoinEffectGiant::Instance())
        giant->spawn_coins_after_earthquake();
}

void EarthquakeSystem::Vibrate() {
    const SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    if (save && save->record().vibrationon())
        engine::Input::Vibrate();
}

void EarthquakeSystem::OnDisable() {
    // Switching the system off stops its routines: no quake is left half done.
    m_quakes_in_progress = 0;
    m_camera.Abort();
}
