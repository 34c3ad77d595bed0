#pragma once
#include <array>
#include <string>

#include "app/modules/Module.h"
#include "engine/core/Core.h"
#include "machine/effects/CameraJolt.h"

namespace engine {
class AudioSource;
}
class ItemCollectable;
class TimedBoostMultiplier;

/// The shake meter and the shake. Shake points (0 to `MAX_SHAKE_POINTS`) fill the meter; three
/// thresholds are the levels Small, Medium and Large and each is also the price of a shake at that
/// level. A shake spends the current level's price, pushes every shakeable item toward the front edge
/// (harder for bigger levels, the `ShakePower` upgrade and a flat board), spins it a little and
/// wobbles the camera. The shake-points boost multiplies the points gained, never the price.
class ShakeSystem : public Module<ShakeSystem> {
    DECLARE_COMPONENT(ShakeSystem)
public:
    enum class ShakeLevel { None = 0, Small = 1, Medium = 2, Large = 3 };
    enum class ShakePointsTransactionType {
        GutterCoin = 0,
        GutterPrize = 1,
        Debug = 2,
        ShakeButtonPress = 3,
        ShakeDevice = 4,
    };

    static constexpr int MAX_SHAKE_POINTS = 960;
    static constexpr const char* NOT_ENOUGH_POINTS_TOAST = "9";
    static constexpr float TUTORIAL_DELAY = 0.7f;
    /// Squared device acceleration above which the device counts as shaken.
    static constexpr float DEVICE_SHAKE_SQR_ACCELERATION = 5.0f;

    // ---- scene data (the tuning values are the defaults a scene may override) ----
    engine::Handle<engine::Transform> m_camera_to_shake;
    engine::Handle<engine::AudioSource> shakeAudioSource;
    int m_max_non_flat_coins = 3;
    float m_flat_coin_multiplier = 1.5f;
    float m_shake_multiplier_small = 1.5f;
    float m_shake_multiplier_medium = 2.5f;
    float m_shake_multiplier_large = 4.2f;
    float m_flat_coin_ty_threshold = 0.09f;
    float m_falling_coin_ty_threshold = 0.4f;
    float m_leaning_coin_ty_threshold = 0.13f;
    float m_shake_front_edge_tz_threshold = -1.6f;
    engine::Vector3 m_shake_force_front_edge{7.0f, 7.0f, -16.0f};
    engine::Vector3 m_shake_force_flat_coin{6.0f, 9.0f, -12.0f};
    engine::Vector3 m_shake_force_leaning_coin{5.0f, 6.0f, -14.0f};
    engine::Vector3 m_shake_force_other{5.0f, 3.0f, -16.0f};
    engine::Vector3 m_shake_torque{100.0f, 100.0f, 100.0f};
    /// Level thresholds and prices by level (index = level).
    std::array<int, 4> m_shake_costs{0, 325, 645, 955};

    // ---- events ----
    /// After every change of the meter: the meter's fraction and why it changed.
    static inline engine::Event<float, ShakePointsTransactionType> on_shake_points_changed_event;
    /// After the level changed, with the new level's number.
    static inline engine::Event<int> on_shake_level_changed_event;
    /// After each shake.
    static inline engine::Event<ShakeLevel> on_shake_applied_event;

    // ---- the meter ----
    /// Changes the meter by `amount`: a gain is multiplied by the shake-points boost's factor and
    /// rounded half to even, a spend is taken as it is; the meter stays within 0..960. False, and
    /// nothing changes, for an amount of 0.
    bool add_shake_points(int amount, ShakePointsTransactionType transaction_type);
    ShakeLevel CurrentShakeLevel() const { return m_current_shake_level; }
    int CurrentShakePoints() const { return m_current_shake_points; }
    float GetShakeMeterPercent() const {
        return static_cast<float>(m_current_shake_points) / MAX_SHAKE_POINTS;
    }
    bool HasEnoughPointsToShake() const { return m_current_shake_level != ShakeLevel::None; }
    /// The price of a shake at `level` (0 for None).
    int ShakeCost(ShakeLevel level) const;

    // ---- shaking ----
    /// The main page's shake button.
    void shake_points_button_pressed_receiver();
    /// Shakes when the device was shaken hard enough (nothing in the game calls it).
    void check_accelerometer_for_shake();
    /// Spends the current level's price and shakes; whether a shake happened. A failure after the
    /// points were spent gives them back and answers false.
    virtual bool try_consume_shake_meter(ShakePointsTransactionType shake_type);
    /// Pushes the items, wobbles the camera, raises the applied event and releases the machine's
    /// pauses. A level outside Small..Large counts as Small.
    virtual void apply_shake(ShakeLevel shake_level);
    /// The level's push factor (Small's for any level but Medium and Large).
    float calc_shake_level_force_multiplier(ShakeLevel level) const;
    /// The push on one item at `position` (before the random x part and before the level): which of the
    /// four force vectors applies.
    const engine::Vector3& ShakeForceFor(const engine::Vector3& position) const;

    bool IsShaking() const { return m_camera.IsRunning(); }
    bool ShakeEnabled() const { return m_shake_enabled; }
    void set_ShakeEnabled(bool enabled) { m_shake_enabled = enabled; }
    bool ShakeViaAccelerometerEnabled() const { return m_shake_via_accelerometer_enabled; }
    void set_ShakeViaAccelerometerEnabled(bool enabled) { m_shake_via_accelerometer_enabled = enabled; }
    const CameraJolt& CameraShake() const { return m_camera; }

    /// Clears the static events and the boost (a new run in the same process).
    static void ResetStatics();

    void OnDisable() override;

protected:
    void AttemptToInitialize() override;

private:
    /// The shake-points boost, fetched again while none was found.
    static TimedBoostMultiplier* ShakePointsBoost();
    void set_points(int points, ShakePointsTransactionType transaction_type);
    /// Puts the meter back to `points` after a shake that did not happen.
    void refund(int points, ShakePointsTransactionType transaction_type);
    void update_shake_level();
    int count_flat_coins() const;
    void apply_forces(ItemCollectable* item, ShakeLevel level, bool flat_board) const;
    void show_tutorial_once();
    void on_before_save_listener();
    engine::Routine camera_shake_routine(ShakeLevel level);

    ShakeLevel m_current_shake_level = ShakeLevel::None;
    int m_shake_level_int = 0;
    int m_current_shake_points = 0;
    /// Shakes whose push reached the items; tells a failed shake from one that happened.
    int m_shakes_pushed = 0;
    bool m_shake_enabled = true;
    bool m_shake_via_accelerometer_enabled = true;
    CameraJolt m_camera;

    static inline engine::Handle<TimedBoostMultiplier> s_timed_boost_multiplier_shake_points;
};
