#pragma once
#include <cmath>
#include <functional>
#include <optional>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace tween_detail {
inline float Lerp(float a, float b, float p) {
    return a + (b - a) * p;
}
inline double Lerp(double a, double b, float p) {
    return a + (b - a) * static_cast<double>(p);
}
inline int Lerp(int a, int b, float p) {
    return static_cast<int>(std::lround(static_cast<double>(a) + static_cast<double>(b - a) * p));
}
inline Vector2 Lerp(Vector2 a, Vector2 b, float p) {
    return a + (b - a) * p;
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float p) {
    return Vector3::LerpUnclamped(a, b, p);
}
inline Color Lerp(const Color& a, const Color& b, float p) {
    return a + (b - a) * p;
}
}  // namespace tween_detail

/// Tweens a value of type T (float, double, int, Vector2, Vector3, Color) read and written through a
/// getter and setter. The start value is read when the delay has passed, unless `From` fixed it.
template <class T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter getter, Setter setter, T end, float duration)
        : Tween(duration), m_getter(std::move(getter)), m_setter(std::move(setter)), m_end(end) {}

    /// Starts from `start` instead of the value read at the start.
    ValueTween& From(T start) {
        m_from = start;
        return *this;
    }
    /// The end is relative to the start value.
    ValueTween& SetRelative(bool relative = true) {
        m_relative = relative;
        return *this;
    }
    const T& end_value() const { return m_end; }

protected:
    void Begin() override {
        m_start = m_from ? *m_from : (m_getter ? m_getter() : T{});
        if (m_relative)
            m_end = m_start + m_end, m_relative = false;
    }
    void Apply(float p) override {
        if (m_setter)
            m_setter(tween_detail::Lerp(m_start, m_end, p));
    }

private:
    Getter m_getter;
    Setter m_setter;
    T m_end;
    T m_start{};
    std::optional<T> m_from;
    bool m_relative = false;
};

}  // namespace engine
