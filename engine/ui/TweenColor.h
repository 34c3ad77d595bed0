#pragma once
#include "engine/ui/UITweener.h"
#include "engine/ui/UIWidget.h"

namespace engine {

/// Tweens the colour of the widget on its object.
class TweenColor : public UITweener {
    DECLARE_COMPONENT(TweenColor)

public:
    Color from = Color::white();
    Color to = Color::white();

    Color value() const {
        auto* w = GetComponent<UIWidget>();
        return w ? w->color : Color::white();
    }
    void set_value(const Color& c) {
        if (auto* w = GetComponent<UIWidget>())
            w->color = c;
    }
    static TweenColor* Begin(GameObject* go, float duration, const Color& color) {
        TweenColor* tw = UITweener::Begin<TweenColor>(go, duration);
        if (tw) {
            tw->to = color;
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
    void OnUpdate(float f, bool) override { set_value(from + (to - from) * f); }
};

}  // namespace engine
