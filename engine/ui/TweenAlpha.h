#pragma once
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITweener.h"
#include "engine/ui/UIWidget.h"

namespace engine {

/// Tweens the alpha of the widget on its object (or of its panel when it has no widget).
class TweenAlpha : public UITweener {
    DECLARE_COMPONENT(TweenAlpha)

public:
    float from = 1.0f;
    float to = 1.0f;

    float value() const {
        if (auto* w = GetComponent<UIWidget>())
            return w->alpha();
        if (auto* p = GetComponent<UIPanel>())
            return p->alpha;
        return 1.0f;
    }
    void set_value(float a) {
        if (auto* w = GetComponent<UIWidget>())
            w->set_alpha(a);
        else if (auto* p = GetComponent<UIPanel>())
            p->alpha = a;
    }
    static TweenAlpha* Begin(GameObject* go, float duration, float alpha, float delay = 0.0f) {
        TweenAlpha* tw = UITweener::Begin<TweenAlpha>(go, duration, delay);
        if (tw) {
            tw->to = alpha;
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
