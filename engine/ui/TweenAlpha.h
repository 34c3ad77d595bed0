#pragma once
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIValueTweener.h"
#include "engine/ui/UIWidget.h"

namespace engine {

/// Tweens the alpha of the widget on its object (or of its panel when it has no widget).
class TweenAlpha : public UIValueTweener<TweenAlpha, float> {
    DECLARE_COMPONENT(TweenAlpha)

public:
    TweenAlpha() : UIValueTweener(1.0f) {}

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

protected:
    float currentValue() const override { return value(); }
    void OnUpdate(float f, bool) override { set_value(Lerp(from, to, f)); }
};

}  // namespace engine
