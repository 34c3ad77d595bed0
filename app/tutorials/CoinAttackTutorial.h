#pragma once
#include "app/TutorialPrompt.h"
#include "engine/ui/UIButton.h"

/// Explains the special-coin light the first time a batch of coins fills it.
class CoinAttackTutorial : public TutorialPrompt {
    DECLARE_COMPONENT(CoinAttackTutorial)
public:
    /// The speech window that pops in and out.
    engine::Handle<engine::Transform> dialog;
    /// The target: the button or marker the prompt points at (its local position places the prompt).
    engine::Handle<engine::GameObject> target;
    /// The frame around the special-coin light and the arrow from the frame to the panel.
    engine::Handle<engine::GameObject> IndicatorBackground, upperArrow;

    void Show() override;
    void HideTutorial() override;
};
