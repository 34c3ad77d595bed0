#pragma once
#include <vector>

namespace engine {

/// One key of a curve: a value at a time with the slopes arriving (in) and leaving (out).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

/// A float over time through keyframes, Hermite-interpolated by the keys' tangents (an infinite tangent
/// holds the value until the next key). Outside the keys the curve holds its end values.
class AnimationCurve {
public:
    enum class Interpolation { Linear, Smooth, Constant };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    /// A curve through (time, value) points with tangents for the chosen interpolation. Smooth gives each
    /// inner key the slope between its neighbours and flat ends (ease in and out).
    static AnimationCurve FromPoints(const std::vector<std::pair<float, float>>& points, Interpolation mode);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return m_keys; }
    int length() const { return static_cast<int>(m_keys.size()); }
    /// Adds a key in time order; returns its index.
    int AddKey(const Keyframe& key);
    float firstTime() const { return m_keys.empty() ? 0.0f : m_keys.front().time; }
    float lastTime() const { return m_keys.empty() ? 0.0f : m_keys.back().time; }

private:
    std::vector<Keyframe> m_keys;
};

}  // namespace engine
