#pragma once
#include "engine/ui/UIValueTweener.h"
#include "engine/ui/UIWidget.h"

namespace engine {

/// Tweens the width of the widget on its object (whole units).
class TweenWidth : public UIValueTweener<TweenWidth, int> {
    DECLARE_COMPONENT(TweenWidth)

public:
    TweenWidth() : UIValueTweener(100) {}

    int value() const {
        auto* w = GetComponent<UIWidget>();
        return w ? w->width() : 0;
    }
    void set_value(int v) {
        if (auto* w = GetComponent<UIWidget>())
            w->set_width(v);
    }

protected:
    int currentValue() const override { return value(); }
    void OnUpdate(float f, bool) override { set_value(Lerp(from, to, f)); }
};

}  // namespace engine
