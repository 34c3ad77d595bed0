#pragma once
#include "app/TutorialPrompt.h"
#include "engine/ui/UIButton.h"

/// Points at the coin counter the first time the player runs out of coins.
class NotEnoughCoinTutorial : public TutorialPrompt {
    DECLARE_COMPONENT(NotEnoughCoinTutorial)
public:
    /// The speech window that pops in and out.
    engine::Handle<engine::Transform> dialog;
    /// The target: the button or marker the prompt points at (its local position places the prompt).
    engine::Handle<engine::GameObject> target;

    void Show() override;
    void HideTutorial() override;
};
