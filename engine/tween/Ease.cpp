/*
 * Turns a normalised time into eased progress. Most families are written only as an in form, and
 * the Out and InOut templates derive the rest by mirroring it, while bounce starts from its out
 * form. Evaluate settles the input range first, binds the caller's shape parameters into
 * one-argument lambdas, then picks a curve. Back and elastic curves may leave 0..1 on the way, so
 * callers must accept such results.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {
namespace {

constexpr float kPi = Mathf::PI;

// Four parabolas of equal steepness, each shifted in time and raised so that they meet at 1. At t
// = 0.5 the second applies: t becomes about -0.04545 and the result is 0.015625 + 0.75 = 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic ease in; the out form mirrors it. Amplitudes below 1 behave as 1 (the curve must reach 1).
float InElastic(float t, float amplitude, float period) {
    if (t <= 0.0f || t >= 1.0f)
        return t <= 0.0f ? 0.0f : 1.0f;
    float a = amplitude < 1.0f ? 1.0f : amplitude;
    float p = period > 0.0f ? period : EaseFunction::kDefaultPeriod;
    // This phase shift makes the curve end at 1: at t = 1, u is 0 and the sine is -1/a, which a
    // and the minus sign turn into 1. Keeping a at 1 or more also keeps 1/a inside asin's domain.
    float s = p / (2.0f * kPi) * std::asin(1.0f / a);
    float u = t - 1.0f;
    return -(a * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * (2.0f * kPi) / p));
}

float InBack(float t, float s) {
    // Negative while t < s / (s + 1), the pull backwards: s = 1.70158 gives about -0.088 at t =
    // 0.5.
    return t * t * ((s + 1.0f) * t - s);
}

float InExpo(float t) {
    // The formula alone gives 2^-10, about 0.001, at t = 0, so the start is forced to 0.
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
}

float InCirc(float t) {
    return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
}

float InPower(float t, int power) {
    float r = 1.0f;
    for (int i = 0; i < power; ++i)
        r *= t;
    return r;
}

// Builds the out and in-out forms from an in form.
template <class F>
float Out(F in, float t) {
    // Quad at t = 0.25: 1 - 0.75 * 0.75 = 0.4375.
    return 1.0f - in(1.0f - t);
}
template <class F>
float InOut(F in, float t) {
    // Each half runs the in form at double speed and half height: quad at t = 0.75 gives 1 - 0.25
    // * 0.5 = 0.875.
    return t < 0.5f ? in(t * 2.0f) * 0.5f : 1.0f - in((1.0f - t) * 2.0f) * 0.5f;
}

}  // namespace

float EaseFunction::Evaluate(Ease ease, float t, float overshoot, float amplitude, float period) {
    // Tested before the clamp, since comparisons with NaN are false and a range check cannot be
    // relied on to remove it.
    if (std::isnan(t))
        return 0.0f;
    t = Mathf::Clamp01(t);
    auto sine = [](float x) { return 1.0f - std::cos(x * kPi * 0.5f); };
    auto quad = [](float x) { return InPower(x, 2); };
    auto cubic = [](float x) { return InPower(x, 3); };
    auto quart = [](float x) { return InPower(x, 4); };
    auto quint = [](float x) { return InPower(x, 5); };
    auto elastic = [&](float x) { return InElastic(x, amplitude, period); };
    auto back = [&](float x) { return InBack(x, overshoot); };
    // In-out back uses the customary larger overshoot so the two halves keep the feel of the single ones.
    auto back_in_out = [&](float x) { return InBack(x, overshoot * 1.525f); };
    auto bounce_in = [](float x) { return 1.0f - OutBounce(1.0f - x); };
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return sine(t);
        case Ease::OutSine:
            return Out(sine, t);
        case Ease::InOutSine:
            return InOut(sine, t);
        case Ease::InQuad:
            return quad(t);
        case Ease::OutQuad:
            return Out(quad, t);
        case Ease::InOutQuad:
            return InOut(quad, t);
        case Ease::InCubic:
            return cubic(t);
        case Ease::OutCubic:
            return Out(cubic, t);
        case Ease::InOutCubic:
            return InOut(cubic, t);
        case Ease::InQuart:
            return quart(t);
        case Ease::OutQuart:
            return Out(quart, t);
        case Ease::InOutQuart:
            return InOut(quart, t);
        case Ease::InQuint:
            return quint(t);
        case Ease::OutQuint:
            return Out(quint, t);
        case Ease::InOutQuint:
            return InOut(quint, t);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : Out(InExpo, t);
        case Ease::InOutExpo:
            return t <= 0.0f || t >= 1.0f ? t : InOut(InExpo, t);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return Out(InCirc, t);
        case Ease::InOutCirc:
            return InOut(InCirc, t);
        case Ease::InElastic:
            return elastic(t);
        case Ease::OutElastic:
            return Out(elastic, t);
        case Ease::InOutElastic:
            return InOut(elastic, t);
        case Ease::InBack:
            return back(t);
        case Ease::OutBack:
            return Out(back, t);
        case Ease::InOutBack:
            return InOut(back_in_out, t);
        case Ease::InBounce:
            return bounce_in(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(bounce_in, t);
    }
    // Reached only by a value outside the enum, which then eases linearly.
    return t;
}

}  // namespace engine
