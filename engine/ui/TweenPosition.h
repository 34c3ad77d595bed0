/*
 * Interpolates between two points and reads or writes them through the object's transform.
 */
#pragma once
#include "engine/core/Transform.h"
#include "engine/ui/UIValueTweener.h"

namespace engine {

/// Tweens the local position (the world position with `worldSpace`).
class TweenPosition : public UIValueTweener<TweenPosition, Vector3> {
    DECLARE_COMPONENT(TweenPosition)

public:
    // from and to carry no space of their own; flipping this mid-tween makes the same numbers mean
    // another place.
    bool worldSpace = false;

    Vector3 value() const { return worldSpace ? transform()->position() : transform()->localPosition(); }
    void set_value(const Vector3& v) {
        if (worldSpace)
            transform()->set_position(v);
        else
            transform()->set_localPosition(v);
    }

protected:
    Vector3 currentValue() const override { return value(); }
    void OnUpdate(float f, bool) override { set_value(Vector3::LerpUnclamped(from, to, f)); }
};

}  // namespace engine
