#pragma once
#include "engine/core/Transform.h"
#include "engine/ui/UITweener.h"

namespace engine {

/// Tweens the local rotation through Euler angles (degrees), without wrapping: 0 to 360 turns once.
/// With `quaternionLerp` it takes the shortest way instead.
class TweenRotation : public UITweener {
    DECLARE_COMPONENT(TweenRotation)

public:
    Vector3 from;
    Vector3 to;
    bool quaternionLerp = false;

    Quaternion value() const { return transform()->localRotation(); }
    void set_value(const Quaternion& q) { transform()->set_localRotation(q); }
    static TweenRotation* Begin(GameObject* go, float duration, const Quaternion& rotation) {
        TweenRotation* tw = UITweener::Begin<TweenRotation>(go, duration);
        if (tw) {
            tw->to = rotation.eulerAngles();
            if (duration <= 0.0f) {
                tw->Sample(1.0f, true);
                tw->set_enabled(false);
            }
        }
        return tw;
    }
    void SetStartToCurrentValue() override { from = value().eulerAngles(); }
    void SetEndToCurrentValue() override { to = value().eulerAngles(); }

protected:
    void OnUpdate(float f, bool) override {
        set_value(quaternionLerp
                      ? Quaternion::SlerpUnclamped(Quaternion::Euler(from), Quaternion::Euler(to), f)
                      : Quaternion::Euler(Vector3::LerpUnclamped(from, to, f)));
    }
};

}  // namespace engine
