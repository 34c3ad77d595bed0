/*
 * Each hook checks that the component is active and enabled at the moment of delivery, then raises
 * the matching list at once. No state is kept between hooks, so a component disabled between a
 * press and its release raises `onPress` without `onRelease`.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/UIEventHandler.h"

namespace engine {

/// Turns the UI camera's hooks into callback lists, for objects that need a reaction without a class.
class UIEventTrigger : public Component, public UIEventHandler {
    DECLARE_COMPONENT(UIEventTrigger)

public:
    Event<> onPress;
    Event<> onRelease;
    Event<> onClick;
    Event<Vector2> onDrag;
    Event<> onDragStart;
    Event<> onDragEnd;
    Event<> onHoverOver;
    Event<> onHoverOut;

    // The flag picks the list, so listeners take no argument and subscribe to one side only.
    void OnPress(bool pressed) override {
        if (isActiveAndEnabled())
            pressed ? onPress.Raise() : onRelease.Raise();
    }
    void OnClick() override {
        if (isActiveAndEnabled())
            onClick.Raise();
    }
    void OnDrag(Vector2 delta) override {
        if (isActiveAndEnabled())
            onDrag.Raise(delta);
    }
    void OnDragStart() override {
        if (isActiveAndEnabled())
            onDragStart.Raise();
    }
    void OnDragEnd() override {
        if (isActiveAndEnabled())
            onDragEnd.Raise();
    }
    // Split like `OnPress`: true raises `onHoverOver`, false `onHoverOut`.
    void OnHover(bool over) override {
        if (isActiveAndEnabled())
            over ? onHoverOver.Raise() : onHoverOut.Raise();
    }
};

}  // namespace engine
