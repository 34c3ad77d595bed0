#pragma once
#include "engine/core/Transform.h"
#include "engine/ui/UITweener.h"

namespace engine {

/// Tweens the local scale.
class TweenScale : public UITweener {
    DECLARE_COMPONENT(TweenScale)

public:
    Vector3 from = Vector3::one();
    Vector3 to = Vector3::one();

    Vector3 value() const { return transform()->localScale(); }
    void set_value(const Vector3& v) { transform()->set_localScale(v); }
    static TweenScale* Begin(GameObject* go, float duration, const Vector3& scale) {
        TweenScale* tw = UITweener::Begin<TweenScale>(go, duration);
        if (tw) {
            tw->to = scale;
            if (duration <= 0.0f) {
                tw->Sample(1.0f, true);
                tw->set_enabled(false);
            }
        }
        return tw;
    }
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

protected:
    void OnUpdate(float f, bool) override { set_value(Vector3::LerpUnclamped(from, to, f)); }
};

}  // namespace engine
