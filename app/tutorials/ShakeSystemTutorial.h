#pragma once
#include "app/TutorialPrompt.h"
#include "engine/ui/UIButton.h"

/// Points at the shake button after the first full shake meter.
class ShakeSystemTutorial : public TutorialPrompt {
    DECLARE_COMPONENT(ShakeSystemTutorial)
public:
    /// The speech window that pops in and out.
    engine::Handle<engine::Transform> dialog;
    /// The target: the button or marker the prompt points at (its local position places the prompt).
    engine::Handle<engine::GameObject> target;

    void Show() override;
    void HideTutorial() override;
};
