#pragma once
#include "app/tutorials/PointingPrompt.h"

/// Explains the special-coin light the first time a batch of coins fills it.
class CoinAttackTutorial : public PointingPrompt {
    DECLARE_COMPONENT(CoinAttackTutorial)
public:
    /// The frame around the special-coin light and the arrow from the frame to the panel.
    engine::Handle<engine::GameObject> IndicatorBackground, upperArrow;

protected:
    Layout layout() const override { return {.shift = {0, 0, 0}}; }
    void ShowDecorations() override;
};
