#pragma once
#include "engine/core/Transform.h"
#include "engine/ui/UIValueTweener.h"

namespace engine {

/// Tweens the local rotation through Euler angles (degrees), without wrapping: 0 to 360 turns once.
/// With `quaternionLerp` it takes the shortest way instead.
class TweenRotation : public UIValueTweener<TweenRotation, Vector3> {
    DECLARE_COMPONENT(TweenRotation)

public:
    bool quaternionLerp = false;

    Quaternion value() const { return transform()->localRotation(); }
    void set_value(const Quaternion& q) { transform()->set_localRotation(q); }
    static TweenRotation* Begin(GameObject* go, float duration, const Quaternion& rotation) {
        return UIValueTweener::Begin(go, duration, rotation.eulerAngles());
    }

protected:
    Vector3 currentValue() const override { return value().eulerAngles(); }
    void OnUpdate(float f, bool) override {
        set_value(quaternionLerp
                      ? Quaternion::SlerpUnclamped(Quaternion::Euler(from), Quaternion::Euler(to), f)
                      : Quaternion::Euler(Vector3::LerpUnclamped(from, to, f)));
    }
};

}  // namespace engine
