/*
 * Turns press, hover, click and drag callbacks into one of four states and paints that state on
 * the target widget. Awake records the widget's own colour and sprite as the normal look; from
 * then on SetState stores a state and ApplyLook writes it out. The pressed and hovered flags are
 * kept apart from the state, so a release can tell whether to return to hover or normal.
 */
#include "engine/ui/UIButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

namespace engine {

UIButton* UIButton::s_current = nullptr;

Event<UIButton*>& UIButton::onAnyPressDown() {
    static Event<UIButton*> event;
    return event;
}

void UIButton::Awake() {
    if (!tweenTarget)
        tweenTarget = gameObject();
    // The widget's colour replaces defaultColor, but its sprite is taken only when normalSprite
    // was left empty.
    if (UIWidget* w = TargetWidget()) {
        defaultColor = w->color;
        if (auto* sprite = dynamic_cast<UISprite*>(w); sprite && normalSprite.empty())
            normalSprite = sprite->spriteName();
    }
}

void UIButton::OnEnable() {
    SetState(isEnabled() ? State::Normal : State::Disabled);
}

void UIButton::OnDisable() {
    m_pressed = m_hovered = false;
    if (gameObject()->activeInHierarchy())
        SetState(State::Disabled);
}

bool UIButton::isEnabled() const {
    if (!enabled())
        return false;
    // set_isEnabled switches the collider when there is one and leaves the component on, so both
    // have to be checked.
    auto* collider = GetComponent<UICollider>();
    return !collider || collider->enabled();
}

void UIButton::set_isEnabled(bool value) {
    if (auto* collider = GetComponent<UICollider>())
        collider->set_enabled(value);
    else
        set_enabled(value);
    SetState(value ? State::Normal : State::Disabled);
}

UIWidget* UIButton::TargetWidget() const {
    GameObject* target = tweenTarget.get();
    return target ? target->GetComponent<UIWidget>() : nullptr;
}

void UIButton::SetState(State state, bool /*immediate*/) {
    m_state = state;
    ApplyLook();
}

void UIButton::UpdateColor(bool immediate) {
    SetState(m_state, immediate);
}

void UIButton::ApplyLook() {
    UIWidget* w = TargetWidget();
    if (!w)
        return;
    const Color* c = &defaultColor;
    const std::string* sprite_name = &normalSprite;
    switch (m_state) {
        case State::Normal:
            break;
        case State::Hover:
            c = &hover;
            sprite_name = &hoverSprite;
            break;
        case State::Pressed:
            c = &pressed;
            sprite_name = &pressedSprite;
            break;
        case State::Disabled:
            c = &disabledColor;
            sprite_name = &disabledSprite;
            break;
    }
    // Alpha belongs to fades (tweens of the widget's alpha); the look sets only the tint.
    w->color = {c->r, c->g, c->b, w->color.a};
    if (auto* sprite = dynamic_cast<UISprite*>(w)) {
        // A look without its own sprite falls back to the normal one; if that is empty too, the
        // sprite stays as it is.
        const std::string& name = sprite_name->empty() ? normalSprite : *sprite_name;
        if (!name.empty() && name != sprite->spriteName())
            sprite->set_spriteName(name);
    }
    w->MarkAsChanged();
}

void UIButton::OnPress(bool is_pressed) {
    if (!isEnabled() || !isActiveAndEnabled())
        return;
    m_pressed = is_pressed;
    SetState(is_pressed ? State::Pressed : (m_hovered ? State::Hover : State::Normal));
    // An onPress handler may destroy the button, so the handle is tested before the shared event
    // gets this pointer.
    Handle<UIButton> self(this);
    onPress.Raise(is_pressed);
    if (is_pressed && self)
        onAnyPressDown().Raise(this);
}

void UIButton::OnClick() {
    if (!isEnabled() || !isActiveAndEnabled())
        return;
    // Restored even when a handler throws, so a click raised inside another click hands current()
    // back to the outer button.
    UIButton* previous = s_current;
    s_current = this;
    try {
        onClick.Raise();
    } catch (...) {
        s_current = previous;
        throw;
    }
    s_current = previous;
}

void UIButton::OnHover(bool over) {
    if (!isEnabled())
        return;
    m_hovered = over;
    // While pressed, only the flag changes; OnPress picks the look on release.
    if (!m_pressed)
        SetState(over ? State::Hover : State::Normal);
}

void UIButton::OnDragStart() {
    // A drag never clicks; show the button as released while the finger moves on.
    if (isEnabled() && m_pressed)
        SetState(State::Normal);
}

}  // namespace engine
