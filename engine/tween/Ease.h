#pragma once

namespace engine {

/// The standard easing curves (Robert Penner's set). `In` starts slowly, `Out` ends slowly, `InOut` both.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Evaluates eases on a normalised time t in [0, 1]: every ease gives 0 at t = 0 and 1 at t = 1.
class EaseFunction {
public:
    static constexpr float kDefaultOvershoot = 1.70158f;
    static constexpr float kDefaultPeriod = 0.3f;

    /// `overshoot` drives the Back eases; `amplitude` and `period` drive the Elastic ones.
    static float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot, float amplitude = 1.0f,
                          float period = kDefaultPeriod);
};

}  // namespace engine
