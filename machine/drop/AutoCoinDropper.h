#pragma once
#include <array>
#include <limits>

#include "engine/core/Core.h"

class Plow;

/// The test dropper: while switched on it taps the drop zones by simulated touches, at random points
/// every 0.1 to 0.5 s (Random) or in a pattern of six right after each forward stroke (Intelligent).
class AutoCoinDropper : public engine::Component {
    DECLARE_COMPONENT(AutoCoinDropper)
public:
    enum class DropMode { Off = 0, Random = 1, Intelligent = 2 };

    /// Master switch (scene data; `--autoplay` turns it on).
    bool toggle = false;
    float m_x_min = 0.232f, m_x_max = 0.765f;
    float m_y_min = 0.662f, m_y_max = 0.83f;
    float m_min_delay = 0.1f, m_max_delay = 0.5f;
    float m_intellegent_drop_plow_delay = 0.8f;
    std::array<engine::Vector2, 6> m_intellegent_drop_touch_positions{
        {{0.375f, 0.71f}, {0.5f, 0.71f}, {0.625f, 0.71f}, {0.375f, 0.65f}, {0.5f, 0.65f}, {0.625f, 0.65f}}};

    DropMode Mode() const { return m_mode; }
    void set_Mode(DropMode mode);
    /// Screen position (pixels) of the last simulated touch.
    engine::Vector2 TouchPosition() const { return m_touch_position; }
    int TapCount() const { return m_tap_count; }

    void Update() override;
    void OnDestroy() override;

private:
    static constexpr float kWaitForPlow = std::numeric_limits<float>::max();
    void on_plow_fully_extended(Plow* plow);
    bool NextTouch();

    float m_next_drop_time = 0.0f;
    engine::Vector2 m_touch_position;
    int m_touch_index = 0;
    DropMode m_mode = DropMode::Random;
    int m_tap_count = 0;
};
