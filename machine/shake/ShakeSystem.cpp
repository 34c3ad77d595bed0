/*
 * Runs a meter of points that pay for shaking the machine. Changes to the meter go through
 * set_points, which clamps the total, derives the level from the cost table and tells listeners. A
 * button press or a hard jolt of the device leads to try_consume_shake_meter, which charges the
 * current level's cost and calls apply_shake to push the items and shake the camera. If that
 * throws, m_shakes_pushed decides whether the points are given back. Initialization loads the
 * points, and a listener writes them back before a save.
 */
#include "machine/shake/ShakeSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "app/device/PerformanceTracker.h"
#include "app/framework/helpers/MathHelper.h"
#include "app/framework/routines/GameHelperZv.h"
#include "app/gui/GUIPage.h"
#include "app/host/Platform.h"
#include "app/startup/GameShell.h"
#include "app/tutorials/TutorialManager.h"
#include "data/progression/Progression.h"
#include "data/save/PlayerCoreData.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "hud/toasts/ToastHelper.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/effects/EarthquakeSystem.h"
#include "machine/field/ItemCollectable.h"
#include "machine/field/ItemStorage.h"
#include "machine/shake/IsNew.h"
#include "rewards/boosts/BoostManager.h"
#include "rewards/boosts/TimedBoostMultiplier.h"

namespace {

// The cabinet's push lasts one physics step and moves every item alike, whatever its mass, as the
// board does when the cabinet is hit: forces and torques are accelerations for that step.
constexpr engine::ForceMode kShakeForceMode = engine::ForceMode::Acceleration;

constexpr float kZeroHeight = 1e-7f;

bool SoundOn() {
    const SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    return save ? save->record().sfxon() : true;
}

}  // namespace

void ShakeSystem::AttemptToInitialize() {
    Module<ShakeSystem>::AttemptToInitialize();
    s_timed_boost_multiplier_shake_points = dynamic_cast<TimedBoostMultiplier*>(
        BoostManager::get_timed_boost(BoostType::TimedBoostMultiplierShakePoints));
    m_shake_via_accelerometer_enabled = true;
    m_shake_enabled = true;
    m_camera.Capture(m_camera_to_shake.get());
    // Sets the points directly, so no points-changed event is raised for the loaded value; the
    // level update below can still raise its own event.
    if (const SavedDataManager::PlayerCoreData* core = SavedDataManager::playerCoreData())
        m_current_shake_points = std::clamp(core->shakePoints, 0, MAX_SHAKE_POINTS);
    update_shake_level();
    GameShell::on_before_save_event.Add(this, &ShakeSystem::on_before_save_listener);
}

void ShakeSystem::on_before_save_listener() {
    if (SavedDataManager::PlayerCoreData* core = SavedDataManager::playerCoreData())
        core->shakePoints = m_current_shake_points;
}

// Looks the boost up again as long as the cached handle is empty, which covers a boost that was
// not yet available during initialization.
TimedBoostMultiplier* ShakeSystem::ShakePointsBoost() {
    if (!s_timed_boost_multiplier_shake_points)
        s_timed_boost_multiplier_shake_points = dynamic_cast<TimedBoostMultiplier*>(
            BoostManager::get_timed_boost(BoostType::TimedBoostMultiplierShakePoints));
    return s_timed_boost_multiplier_shake_points.get();
}

int ShakeSystem::ShakeCost(ShakeLevel level) const {
    const int index = static_cast<int>(level);
    return index >= 0 && index < static_cast<int>(m_shake_costs.size())
               ? m_shake_costs[static_cast<size_t>(index)]
               : 0;
}

// False means that the amount was 0. Other amounts return true even when clamping leaves the meter
// unchanged, such as earning points with it full.
bool ShakeSystem::add_shake_points(int amount, ShakePointsTransactionType transaction_type) {
    if (amount == 0)
        return false;
    int delta = amount;
    // The boost multiplies what the player earns; a shake always costs its level's price.
    if (amount > 0) {
        const TimedBoostMultiplier* boost = ShakePointsBoost();
        const float factor = boost ? boost->ActiveFactor() : 1.0f;
        // A factor of 1.5 turns 10 earned points into 15; fractions are rounded because the meter
        // counts whole points.
        delta = engine::Mathf::RoundToInt(factor * static_cast<float>(amount));
    }
    set_points(m_current_shake_points + delta, transaction_type);
    return true;
}

void ShakeSystem::set_points(int points, ShakePointsTransactionType transaction_type) {
    m_current_shake_points = std::clamp(points, 0, MAX_SHAKE_POINTS);
    // Must precede the event, so that its listeners find a level that matches the new percentage.
    update_shake_level();
    on_shake_points_changed_event.Raise(GetShakeMeterPercent(), transaction_type);
}

// Keeps the last index whose cost is covered, so the costs must rise with the index: with costs of
// 0, 10, 20 and 30, a meter at 25 gives index 2. Index 0 is skipped because None is the starting
// value.
void ShakeSystem::update_shake_level() {
    ShakeLevel level = ShakeLevel::None;
    for (int index = 1; index < static_cast<int>(m_shake_costs.size()); ++index)
        if (m_current_shake_points >= m_shake_costs[static_cast<size_t>(index)])
            level = static_cast<ShakeLevel>(index);
    const ShakeLevel previous = m_current_shake_level;
    m_current_shake_level = level;
    m_shake_level_int = static_cast<int>(level);
    if (level != previous)
        on_shake_level_changed_event.Raise(m_shake_level_int);
}

void ShakeSystem::shake_points_button_pressed_receiver() {
    try_consume_shake_meter(ShakePointsTransactionType::ShakeButtonPress);
}

// Leaves early at level None, so moving the device with too few points does not bring up the toast
// that a button press would.
void ShakeSystem::check_accelerometer_for_shake() {
    if (!m_shake_via_accelerometer_enabled || m_current_shake_level == ShakeLevel::None)
        return;
    const GUIPage* page = GUIPage::CurrentPage();
    if (page && page->IsMainPage())
        return;
    // Both sides are squares, which avoids a root, so the constant must hold the squared
    // threshold.
    if (engine::Input::acceleration().sqrMagnitude() > DEVICE_SHAKE_SQR_ACCELERATION)
        try_consume_shake_meter(ShakePointsTransactionType::ShakeDevice);
}

bool ShakeSystem::try_consume_shake_meter(ShakePointsTransactionType shake_type) {
    const Machine* machine = MachineManager::IsMachineLoaded() ? MachineManager::CurrentMachine() : nullptr;
    if (!m_shake_enabled || !machine || !machine->HasShakeMeter())
        return false;
    if (m_current_shake_level == ShakeLevel::None) {
        ToastHelper::ShowToast(NOT_ENOUGH_POINTS_TOAST);
        return false;
    }
    // Tested before the charge, so a press during an earthquake costs nothing.
    if (EarthquakeSystem::InProgress())
        return false;
    // Copied now because the charge can lower the level at once, and the push must use the level
    // that was paid for.
    const ShakeLevel level = m_current_shake_level;
    const int level_number = m_shake_level_int;
    const int points_before = m_current_shake_points;
    const int pushes_before = m_shakes_pushed;
    try {
        engine::Log::Info("ShakeSystem||CurrentShakeLevel:" + std::to_string(level_number) +
                          " m_shake_level_int:" + std::to_string(level_number));
        const int cost = ShakeCost(level);
        // False here means the level's cost is 0; this is logged and the shake still goes ahead.
        if (!add_shake_points(-cost, shake_type))
            Platform::FlurryLogError("Error", "ShakePointsCalculate",
                                     "m_shake_level_int：" + std::to_string(level_number) +
                                         " m_shake_costs[m_shake_level_int]:" + std::to_string(cost) +
                                         " CurrentShakeLevel:" + std::to_string(level_number));
        apply_shake(level);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("ShakeSystem: ") + e.what());
        Platform::FlurryLogError(
            "Error", "ShakeSystem",
            std::string(e.what()) + ":m_shake_level_int:" + std::to_string(level_number));
        // An equal count means the failure came before the push was complete, for example from a
        // listener of the charge. A higher one means it came later, so the charge stands and the
        // shake counts as done.
        if (m_shakes_pushed == pushes_before) {
            // The items were never pushed: the points pay for nothing, so the player gets them back.
            refund(points_before, shake_type);
            return false;
        }
    }
    show_tutorial_once();
    return true;
}

// Restores the total through set_points, so the earning boost is not applied: 50 points less a
// cost of 20 go from 30 straight back to 50. Equal points mean there is no charge to undo.
void ShakeSystem::refund(int points, ShakePointsTransactionType transaction_type) {
    if (m_current_shake_points == points)
        return;
    // The caller is inside a catch handler, so an exception let through here would escape from
    // try_consume_shake_meter.
    try {
        set_points(points, transaction_type);
    } catch (const std::exception& e) {
        // The meter holds the points again; only a listener of the change failed.
        engine::Log::Error(std::string("ShakeSystem: refund listener failed: ") + e.what());
    }
}

void ShakeSystem::show_tutorial_once() {
    const TutorialManager* tutorials = TutorialManager::Instance();
    TutorialPrompt* prompt = TutorialManager::ShakeSystemTutorial();
    if (!tutorials || !prompt || tutorials->get_has_been_shown(prompt))
        return;
    GameHelperZv::wait_to_call(
        this,
        [] {
            // Looked up again after the delay, since the objects found earlier may be gone by
            // then.
            if (TutorialManager* manager = TutorialManager::Instance())
                if (TutorialPrompt* tutorial = TutorialManager::ShakeSystemTutorial())
                    manager->show_tutorial(tutorial);
        },
        TUTORIAL_DELAY, false);
}

float ShakeSystem::calc_shake_level_force_multiplier(ShakeLevel level) const {
    switch (level) {
        case ShakeLevel::Medium:
            return m_shake_multiplier_medium;
        case ShakeLevel::Large:
            return m_shake_multiplier_large;
        default:
            return m_shake_multiplier_small;
    }
}

// The front edge is tested first and wins at any height. The rest go from low to high, so the flat
// threshold must lie below the leaning one, or the leaning force is never chosen.
const engine::Vector3& ShakeSystem::ShakeForceFor(const engine::Vector3& position) const {
    if (position.z < m_shake_front_edge_tz_threshold)
        return m_shake_force_front_edge;
    if (position.y < m_flat_coin_ty_threshold)
        return m_shake_force_flat_coin;
    if (position.y < m_leaning_coin_ty_threshold)
        return m_shake_force_leaning_coin;
    return m_shake_force_other;
}

void ShakeSystem::apply_shake(ShakeLevel shake_level) {
    if (shake_level != ShakeLevel::Medium && shake_level != ShakeLevel::Large)
        shake_level = ShakeLevel::Small;
    engine::AudioSource* sound = shakeAudioSource.get();
    if (SoundOn() && sound && !sound->isPlaying())
        sound->Play();
    if (const GameShell* game = GameShell::Current(); game && game->IsStatisticOn())
        PerformanceTracker::CountShake(static_cast<int>(shake_level));
    const ItemStorage* storage = ItemStorage::Instance();
    // Without storage no item is pushed, yet the steps after the loop still run and the shake
    // counts as done.
    if (storage) {
        const int flat_coins = count_flat_coins();
        // With a limit of 10, a board of 50 coins of which 45 are flat has 5 others and counts as
        // flat.
        const bool flat_board = storage->NumCoinsOnBoard() - flat_coins < m_max_non_flat_coins;
        for (ItemCollectable* item : storage->CollectablesOnField())
            if (item && item->IsAffectedByShake())
                apply_forces(item, shake_level, flat_board);
    }
    // Must stay between the item loop and the steps below: try_consume_shake_meter reads it to
    // tell a failure before the push from one after it.
    ++m_shakes_pushed;
    StartCoroutine(camera_shake_routine(shake_level));
    on_shake_applied_event.Raise(shake_level);
    if (Machine* machine = MachineManager::CurrentMachine())
        machine->pause(false, true);
}

int ShakeSystem::count_flat_coins() const {
    const ItemStorage* storage = ItemStorage::Instance();
    if (!storage)
        return 0;
    int flat = 0;
    for (const ItemCollectable* coin = storage->get_item_by_index(0, "Coin"); coin;
         coin = storage->get_next_item(coin, "Coin"))
        if (coin->transform()->position().y < m_flat_coin_ty_threshold)
            ++flat;
    return flat;
}

void ShakeSystem::apply_forces(ItemCollectable* item, ShakeLevel level, bool flat_board) const {
    const bool is_coin = item->SystemId() == "Coin";
    if (!is_coin && item->GetComponent<IsNew>())
        return;
    const engine::Vector3 position = item->transform()->position();
    float factor = calc_shake_level_force_multiplier(level);
    if (flat_board && !MathHelper::is_zero(position.y, kZeroHeight))
        factor *= m_flat_coin_multiplier;
    const Progression* progression = Progression::Instance();
    // The floor of 1 means the upgrade can strengthen a shake but never weaken it.
    const float power =
        std::max(1.0f, progression ? progression->GetUpgradePropertyByType(UpgradeType::ShakePower) : 1.0f);
    // Items above this height get no push, except badges, which are pushed at any height.
    if (item->SystemId() != "Badge" && position.y > m_falling_coin_ty_threshold)
        return;
    engine::Rigidbody* body = item->GetComponent<engine::Rigidbody>();
    if (!body)
        return;
    const engine::Vector3& force = ShakeForceFor(position);
    engine::Random& random = engine::Random::Default();
    const float push_x = random.Range(-force.x, force.x);
    // Level, flat-board and upgrade factors scale z alone: a base z of 2 with a factor of 1.5 and
    // a power of 1.2 becomes 3.6. The sideways part is random with no preferred side, and the lift
    // is fixed.
    body->AddForce({push_x, force.y, factor * power * force.z}, kShakeForceMode);
    const float torque_x = random.Range(-m_shake_torque.x, m_shake_torque.x);
    const float torque_y = random.Range(-m_shake_torque.y, m_shake_torque.y);
    const float torque_z = random.Range(-m_shake_torque.z, m_shake_torque.z);
    body->AddTorque({torque_x, torque_y, torque_z}, kShakeForceMode);
}

engine::Routine ShakeSystem::camera_shake_routine(ShakeLevel level) {
    if (!m_camera.IsRunning() && !m_camera.Camera())
        m_camera.Capture(m_camera_to_shake.get());
    m_camera.Begin();
    const float n = static_cast<float>(level);
    for (int pass = 0; pass < 2; ++pass) {
        // For n = 1 these are 0.4 and 0.6, for n = 3 they are 0.8 and 1.2.
        const float small = n * 0.2f + 0.2f;
        const float large = n * 0.3f + 0.3f;
        std::vector<engine::Vector3> steps{
            {small, small, 0.0f}, {-large, 0.0f, 0.0f}, {large, -large, 0.0f}, {-large, 0.0f, 0.0f}};
        // Each step takes a frame, so a pass lasts 4 frames, 5 for Medium and 6 for Large, and the
        // two passes double that.
        if (level == ShakeLevel::Medium || level == ShakeLevel::Large)
            steps.push_back({-small, -small, 0.0f});
        if (level == ShakeLevel::Large)
            steps.push_back({small, small, 0.0f});
        for (const engine::Vector3& step : steps) {
            m_camera.Turn(step);
            co_await engine::WaitForEndOfFrame{};
        }
        m_camera.Rest();
    }
    m_camera.End();
}

void ShakeSystem::OnDisable() {
    // A routine stopped between frames never reaches End, so the camera shake is closed here.
    m_camera.Abort();
}

// Clearing the cached boost makes ShakePointsBoost look it up again on its next call.
void ShakeSystem::ResetStatics() {
    on_shake_points_changed_event.Clear();
    on_shake_level_changed_event.Clear();
    on_shake_applied_event.Clear();
    s_timed_boost_multiplier_shake_points = nullptr;
}
