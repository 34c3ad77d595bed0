#pragma once
#include <cmath>
#include <type_traits>

#include "engine/ui/UITweener.h"

namespace engine {

/// Base of the tweeners that move one property of type T from `from` to `to`. The derived tweener says
/// how the property is read (`currentValue`) and written (`OnUpdate`); this class holds the end points
/// and starts the tween.
template <class Derived, class T>
class UIValueTweener : public UITweener {
public:
    T from;
    T to;

    /// Finds or adds a Derived on `go`, playing from the property's current value to `target`. With no
    /// duration it shows `target` at once and leaves the tweener disabled.
    static Derived* Begin(GameObject* go, float duration, const T& target, float delay = 0.0f) {
        Derived* tw = UITweener::Begin<Derived>(go, duration, delay);
        if (tw) {
            tw->to = target;
            if (duration <= 0.0f) {
                tw->Sample(1.0f, true);
                tw->set_enabled(false);
            }
        }
        return tw;
    }
    void SetStartToCurrentValue() override { from = currentValue(); }
    void SetEndToCurrentValue() override { to = currentValue(); }

protected:
    explicit UIValueTweener(const T& initial = T()) : from(initial), to(initial) {}

    /// The property's present value, in the form `from` and `to` keep it.
    virtual T currentValue() const = 0;

    /// The value at `f` (unclamped) between `a` and `b`; whole-number values are rounded to nearest.
    static T Lerp(const T& a, const T& b, float f) {
        if constexpr (std::is_integral_v<T>)
            return static_cast<T>(std::lround(static_cast<float>(a) + static_cast<float>(b - a) * f));
        else
            return a + (b - a) * f;
    }
};

}  // namespace engine
