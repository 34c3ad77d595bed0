/*
 * Interpolates the transform's local scale between from and to on each tween step.
 */
#pragma once
#include "engine/core/Transform.h"
#include "engine/ui/UIValueTweener.h"

namespace engine {

/// Tweens the local scale.
class TweenScale : public UIValueTweener<TweenScale, Vector3> {
    DECLARE_COMPONENT(TweenScale)

public:
    TweenScale() : UIValueTweener(Vector3::one()) {}

    Vector3 value() const { return transform()->localScale(); }
    void set_value(const Vector3& v) { transform()->set_localScale(v); }

protected:
    Vector3 currentValue() const override { return value(); }
    // Unclamped, so a factor beyond 1 overshoots: 1 to 2 at 1.1 gives 2.1.
    void OnUpdate(float f, bool) override { set_value(Vector3::LerpUnclamped(from, to, f)); }
};

}  // namespace engine
