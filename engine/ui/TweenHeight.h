#pragma once
#include "engine/ui/UIValueTweener.h"
#include "engine/ui/UIWidget.h"

namespace engine {

/// Tweens the height of the widget on its object (whole units).
class TweenHeight : public UIValueTweener<TweenHeight, int> {
    DECLARE_COMPONENT(TweenHeight)

public:
    TweenHeight() : UIValueTweener(100) {}

    int value() const {
        auto* w = GetComponent<UIWidget>();
        return w ? w->height() : 0;
    }
    void set_value(int v) {
        if (auto* w = GetComponent<UIWidget>())
            w->set_height(v);
    }

protected:
    int currentValue() const override { return value(); }
    void OnUpdate(float f, bool) override { set_value(Lerp(from, to, f)); }
};

}  // namespace engine
