/*
 * Blends between from and to on each tween step and writes the result to the colour of the widget
 * that value() reads.
 */
#pragma once
#include "engine/ui/UIValueTweener.h"
#include "engine/ui/UIWidget.h"

namespace engine {

/// Tweens the colour of the widget on its object.
class TweenColor : public UIValueTweener<TweenColor, Color> {
    DECLARE_COMPONENT(TweenColor)

public:
    TweenColor() : UIValueTweener(Color::white()) {}

    Color value() const {
        // Without a widget, reads give white and set_value does nothing.
        auto* w = GetComponent<UIWidget>();
        return w ? w->color : Color::white();
    }
    void set_value(const Color& c) {
        if (auto* w = GetComponent<UIWidget>())
            w->color = c;
    }

protected:
    Color currentValue() const override { return value(); }
    void OnUpdate(float f, bool) override { set_value(Lerp(from, to, f)); }
};

}  // namespace engine
