#pragma once
#include "app/widgets/OnButtonClickListener.h"
#include "engine/core/Core.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventHandler.h"

/// Relays a click of the button on its object, with the object's name and `buttonId`, to a listener.
class ButtonClickListener : public engine::Component, public engine::UIEventHandler {
    DECLARE_COMPONENT(ButtonClickListener)

public:
    int buttonId = -1;
    /// Set by code: a component that implements `OnButtonClickListener` (weak, so a destroyed listener
    /// simply stops receiving).
    engine::Handle<engine::Component> buttonClickListener;
    engine::Handle<engine::UIButton> button;

    void Awake() override;
    /// Nothing while the button is missing or disabled. Without a listener the click goes nowhere: the
    /// in-house window framework's event manager is not part of this game.
    void OnClick() override;
};
