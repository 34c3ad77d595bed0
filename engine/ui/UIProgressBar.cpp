/*
 * Turns a value into the look of a foreground widget. Start and set_value both go through
 * ForceUpdate, which drives the fill amount of a filled sprite or else resizes the widget.
 */
#include "engine/ui/UIProgressBar.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UISprite.h"

namespace engine {

void UIProgressBar::Start() {
    ForceUpdate();
}

void UIProgressBar::set_value(float v) {
    float clamped = std::isfinite(v) ? Mathf::Clamp01(v) : 0.0f;
    // Five steps make four intervals: 0.6 becomes round(2.4) / 4 = 0.5.
    if (numberOfSteps > 1)
        clamped = std::round(clamped * static_cast<float>(numberOfSteps - 1)) /
                  static_cast<float>(numberOfSteps - 1);
    bool changed = clamped != m_value;
    m_value = clamped;
    // The look is refreshed even for an equal value, and before onChange so that listeners find
    // the bar up to date.
    ForceUpdate();
    if (changed)
        onChange.Raise();
}

void UIProgressBar::ForceUpdate() {
    GameObject* fg = foregroundWidget.get();
    UIWidget* w = fg ? fg->GetComponent<UIWidget>() : nullptr;
    if (!w)
        return;
    if (auto* sprite = dynamic_cast<UISprite*>(w); sprite && sprite->type == UISprite::Type::Filled) {
        sprite->invert =
            fillDirection == FillDirection::RightToLeft || fillDirection == FillDirection::TopToBottom;
        sprite->fillDirection =
            fillDirection == FillDirection::LeftToRight || fillDirection == FillDirection::RightToLeft
                ? UISprite::FillDirection::Horizontal
                : UISprite::FillDirection::Vertical;
        sprite->set_fillAmount(m_value);
        return;
    }
    // The full size is captured once, before the first resize. Reading it again would take an
    // already shortened width: 200 at 0.25 gives 50, and a second pass would give 13.
    if (m_full_width < 0) {
        m_full_width = w->width();
        m_full_height = w->height();
    }
    if (fillDirection == FillDirection::LeftToRight || fillDirection == FillDirection::RightToLeft)
        w->set_width(static_cast<int>(std::lround(static_cast<float>(m_full_width) * m_value)));
    else
        w->set_height(static_cast<int>(std::lround(static_cast<float>(m_full_height) * m_value)));
}

}  // namespace engine
