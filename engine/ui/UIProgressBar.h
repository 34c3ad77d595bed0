#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

/// Shows a value in 0..1 on its foreground widget: the fill amount of a filled sprite, else the widget's
/// width (or height) as that fraction of its full size. `numberOfSteps` above 1 snaps the value.
class UIProgressBar : public Component {
    DECLARE_COMPONENT(UIProgressBar)

public:
    enum class FillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Handle<GameObject> foregroundWidget;
    FillDirection fillDirection = FillDirection::LeftToRight;
    int numberOfSteps = 0;
    Event<> onChange;

    void Start() override;
    float value() const { return m_value; }
    /// Clamps to 0..1, snaps to the steps, updates the look and raises onChange when it changed.
    void set_value(float v);
    /// Re-applies the value to the foreground.
    void ForceUpdate();

private:
    float m_value = 1.0f;
    int m_full_width = -1;
    int m_full_height = -1;
};

}  // namespace engine
