/*
 * Evaluates a value over time from keys with tangents, using cubic Hermite interpolation between
 * neighbouring keys. The keys stay sorted by time, which the binary searches in AddKey and
 * Evaluate depend on. FromPoints derives the tangents from an interpolation mode, and the Linear,
 * EaseInOut and Constant factories are two-point uses of it.
 */
#include "engine/render/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
    // A stable sort keeps keys with equal times in their given order, which decides the value on
    // each side of a jump.
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::FromPoints(const std::vector<std::pair<float, float>>& points,
                                          Interpolation mode) {
    std::vector<Keyframe> keys;
    for (auto [t, v] : points)
        keys.push_back({t, v, 0.0f, 0.0f});
    // Built first because the constructor sorts the keys, and the slopes below need true
    // neighbours.
    AnimationCurve curve(std::move(keys));
    auto& k = curve.m_keys;
    const float inf = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < k.size(); ++i) {
        switch (mode) {
            case Interpolation::Constant:
                // Infinity marks a step: Evaluate then holds the earlier key's value until the
                // next key.
                k[i].inTangent = k[i].outTangent = inf;
                break;
            case Interpolation::Linear: {
                auto slope = [&](size_t a, size_t b) {
                    float dt = k[b].time - k[a].time;
                    return dt > 0.0f ? (k[b].value - k[a].value) / dt : 0.0f;
                };
                k[i].inTangent = i > 0 ? slope(i - 1, i) : 0.0f;
                k[i].outTangent = i + 1 < k.size() ? slope(i, i + 1) : 0.0f;
                break;
            }
            case Interpolation::Smooth: {
                // The end keys stay flat; an inner key takes the slope between its neighbours. For
                // (0,0), (1,1), (2,4) the middle tangent is 4 / 2 = 2.
                float m = 0.0f;
                if (i > 0 && i + 1 < k.size()) {
                    float dt = k[i + 1].time - k[i - 1].time;
                    m = dt > 0.0f ? (k[i + 1].value - k[i - 1].value) / dt : 0.0f;
                }
                k[i].inTangent = k[i].outTangent = m;
                break;
            }
        }
    }
    return curve;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    return FromPoints({{t0, v0}, {t1, v1}}, Interpolation::Linear);
}

// With two points both tangents are 0, so from 0 to 1 the curve has reached only 0.15625 after a
// quarter of the time.
AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return FromPoints({{t0, v0}, {t1, v1}}, Interpolation::Smooth);
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return FromPoints({{t0, value}, {t1, value}}, Interpolation::Linear);
}

// Returns the new key's index; indices of later keys shift by one, and neighbouring tangents are
// not recalculated.
int AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::upper_bound(m_keys.begin(), m_keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    it = m_keys.insert(it, key);
    return static_cast<int>(it - m_keys.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty())
        return 0.0f;
    if (time <= m_keys.front().time)
        return m_keys.front().value;
    // Besides holding the end values, these two checks ensure that the search below finds a key on
    // both sides of the time.
    if (time >= m_keys.back().time)
        return m_keys.back().value;
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float dt = b.time - a.time;
    if (dt <= 0.0f)
        return b.value;
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent))
        return a.value;
    // The tangents are slopes per unit of time, so they are scaled by dt to match s, which runs
    // from 0 to 1.
    float s = (time - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
