#pragma once
#include <cmath>

#include "engine/ui/UITweener.h"
#include "engine/ui/UIWidget.h"

namespace engine {

/// Tweens the height of the widget on its object (whole units).
class TweenHeight : public UITweener {
    DECLARE_COMPONENT(TweenHeight)

public:
    int from = 100;
    int to = 100;

    int value() const {
        auto* w = GetComponent<UIWidget>();
        return w ? w->height() : 0;
    }
    void set_value(int v) {
        if (auto* w = GetComponent<UIWidget>())
            w->set_height(v);
    }
    static TweenHeight* Begin(GameObject* go, float duration, int height) {
        TweenHeight* tw = UITweener::Begin<TweenHeight>(go, duration);
        if (tw) {
            tw->to = height;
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
    void OnUpdate(float f, bool) override {
        set_value(
            static_cast<int>(std::lround(static_cast<float>(from) + static_cast<float>(to - from) * f)));
    }
};

}  // namespace engine
