#pragma once
#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UIProgressBar.h"

namespace engine {

/// A progress bar the player sets by touching or dragging along its object's widget.
class UISlider : public UIProgressBar, public UIEventHandler {
    DECLARE_COMPONENT(UISlider)

public:
    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;
    /// Sets the value from a screen point along the widget on this object.
    void SetValueFromScreenPoint(Vector2 screen_point);
};

}  // namespace engine
