#pragma once
#include "engine/core/Transform.h"
#include "engine/ui/UITweener.h"

namespace engine {

/// Tweens the local position (the world position with `worldSpace`).
class TweenPosition : public UITweener {
    DECLARE_COMPONENT(TweenPosition)

public:
    Vector3 from;
    Vector3 to;
    bool worldSpace = false;

    Vector3 value() const { return worldSpace ? transform()->position() : transform()->localPosition(); }
    void set_value(const Vector3& v) {
        if (worldSpace)
            transform()->set_position(v);
        else
            transform()->set_localPosition(v);
    }
    static TweenPosition* Begin(GameObject* go, float duration, const Vector3& position) {
        TweenPosition* tw = UITweener::Begin<TweenPosition>(go, duration);
        if (tw) {
            tw->to = position;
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
