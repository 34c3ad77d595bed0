#pragma once
#include "app/TutorialPrompt.h"
#include "engine/ui/UIButton.h"

/// Points at one skill button (giant coin, coin wall or coin shower) and its video offer.
class SkillVideoTutorial : public TutorialPrompt {
    DECLARE_COMPONENT(SkillVideoTutorial)
public:
    /// The speech window that pops in and out.
    engine::Handle<engine::Transform> dialog;
    /// The target: the button or marker the prompt points at (its local position places the prompt).
    engine::Handle<engine::GameObject> target;
    enum class SkillTutorialType { DropGiant = 0, RaiseWall = 1, CoinShower = 2 };
    SkillTutorialType skillTutorialType = SkillTutorialType::DropGiant;
    /// The prompt's own button over the target.
    engine::Handle<engine::UIButton> button;

    void Show() override;
    void HideTutorial() override;
    void on_button_clicked();
};
