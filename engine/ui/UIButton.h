#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEventHandler.h"

namespace engine {

class GameObject;
class UIButton;
class UIWidget;

/// A clickable control: raises `onClick` when tapped while enabled and shows one of four looks
/// (normal, hover, pressed, disabled) on its `tweenTarget` widget, as a colour and optionally a sprite.
/// Disabling it (`set_isEnabled(false)`) also takes its collider out of hit testing.
class UIButton : public Component, public UIEventHandler {
    DECLARE_COMPONENT(UIButton)

public:
    enum class State { Normal, Hover, Pressed, Disabled };

    /// Raised on click, in the order added.
    Event<> onClick;
    /// Raised on press (true) and release (false) while enabled.
    Event<bool> onPress;
    /// Raised for every enabled button's press-down after its own handling (the GUI click sound).
    static Event<UIButton*>& onAnyPressDown();

    /// The widget whose look changes; by default the widget on this object.
    Handle<GameObject> tweenTarget;
    Color defaultColor = Color::white();
    Color hover{0.88f, 0.88f, 0.88f, 1.0f};
    Color pressed{0.72f, 0.72f, 0.72f, 1.0f};
    Color disabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    /// Sprite names per look when the target is a sprite (empty keeps the current one).
    std::string normalSprite, hoverSprite, pressedSprite, disabledSprite;
    /// The game's flag choosing the skill-button click sound.
    bool isSkillButton = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool isEnabled() const;
    void set_isEnabled(bool enabled);
    State state() const { return m_state; }
    void SetState(State state, bool immediate = true);
    /// Sets `defaultColor` and shows it at once when in the normal state.
    void UpdateColor(bool immediate = true);

    void OnPress(bool is_pressed) override;
    void OnClick() override;
    void OnHover(bool over) override;
    void OnDragStart() override;

    /// The button whose click is being delivered, else null.
    static UIButton* current() { return s_current; }

private:
    UIWidget* TargetWidget() const;
    void ApplyLook();

    State m_state = State::Normal;
    bool m_hovered = false;
    bool m_pressed = false;
    static UIButton* s_current;
};

}  // namespace engine
