#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UIScrollView.h"

namespace engine {

/// Passes presses and drags on an item (with its own collider) to the scroll view above it, so a list
/// scrolls wherever it is touched.
class UIDragScrollView : public Component, public UIEventHandler {
    DECLARE_COMPONENT(UIDragScrollView)

public:
    /// Found among the parents when not set.
    Handle<UIScrollView> scrollView;

    void Start() override {
        if (!scrollView && gameObject()->parent())
            scrollView = gameObject()->parent()->GetComponentInParent<UIScrollView>();
    }
    void OnPress(bool pressed) override {
        if (UIScrollView* sv = scrollView.get(); sv && isActiveAndEnabled())
            sv->Press(pressed);
    }
    void OnDrag(Vector2 delta) override {
        if (UIScrollView* sv = scrollView.get(); sv && isActiveAndEnabled())
            sv->Drag(delta);
    }
};

}  // namespace engine
