#pragma once
#include "app/TutorialPrompt.h"
#include "engine/ui/UIButton.h"

/// Points at the daily quest button when it unlocks.
class DailyQuestTutorial : public TutorialPrompt {
    DECLARE_COMPONENT(DailyQuestTutorial)
public:
    /// The speech window that pops in and out.
    engine::Handle<engine::Transform> dialog;
    /// The target: the button or marker the prompt points at (its local position places the prompt).
    engine::Handle<engine::GameObject> target;
    /// The prompt's own button over the target.
    engine::Handle<engine::UIButton> button;

    void Show() override;
    void HideTutorial() override;
    void on_button_clicked();
};
