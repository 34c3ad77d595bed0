#pragma once
#include <array>
#include <optional>

#include "app/device/DeviceAspectRatio.h"
#include "engine/core/Component.h"

/// Classifies the screen into a `DeviceAspectRatio`: a few exact pixel sizes first, then the ratios
/// within `RATIO_TOLERANCE`, then the nearest ratio. A landscape screen lands on 4:5.
class AspectRatios : public engine::Component {
    DECLARE_COMPONENT(AspectRatios)

public:
    static constexpr float RATIO_TOLERANCE = 0.0024f;
    static constexpr float ASPECT_1_BY_2_RATIO = 0.5f;
    static constexpr float ASPECT_2_BY_3_RATIO = 2.0f / 3.0f;
    static constexpr float ASPECT_3_BY_4_RATIO = 0.75f;
    static constexpr float ASPECT_3_BY_5_RATIO = 0.6f;
    static constexpr float ASPECT_4_BY_5_RATIO = 0.8f;
    static constexpr float ASPECT_9_BY_16_RATIO = 0.5625f;
    static constexpr float ASPECT_9_BY_18_RATIO = 0.5f;
    static constexpr float ASPECT_9_BY_18_5_RATIO = 9.0f / 18.5f;
    static constexpr float ASPECT_9_BY_19_5_RATIO = 9.0f / 19.5f;
    static constexpr float ASPECT_10_BY_16_RATIO = 0.625f;
    static constexpr float ASPECT_600_BY_1024 = 0.5859375f;
    /// Searched in this order for the nearest ratio.
    static constexpr std::array<float, 9> RATIOS{
        ASPECT_1_BY_2_RATIO,    ASPECT_2_BY_3_RATIO,    ASPECT_3_BY_4_RATIO,
        ASPECT_3_BY_5_RATIO,    ASPECT_4_BY_5_RATIO,    ASPECT_9_BY_16_RATIO,
        ASPECT_9_BY_18_5_RATIO, ASPECT_9_BY_19_5_RATIO, ASPECT_10_BY_16_RATIO};

    /// The screen size in pixels, from the engine's screen.
    static std::optional<float> ScreenWidth();
    static std::optional<float> ScreenHeight();

    /// The class of the current screen.
    static DeviceAspectRatio GetAspectRatio();
    /// The class of a screen of `width` x `height` pixels.
    static DeviceAspectRatio GetAspectRatio(float width, float height);
    /// The class of the `RATIOS` entry nearest to `ratio` (the first of equally near ones);
    /// `AspectOthers` when `ratio` is not a number.
    static DeviceAspectRatio FindNearestAspectRatio(float ratio);

private:
    static DeviceAspectRatio CodeOf(size_t ratio_index);
};
