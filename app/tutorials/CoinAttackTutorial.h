#pragma once
#include "app/tutorials/PointingPrompt.h"

/// Explains the special-coin light the first time a batch of coins fills it: a frame around the light
/// (between two world markers of the machine, projected onto the UI) and an arrow from the frame to the
/// speech window.
class CoinAttackTutorial : public PointingPrompt {
    DECLARE_COMPONENT(CoinAttackTutorial)
public:
    /// The frame around the special-coin light and the arrow from the frame to the panel.
    engine::Handle<engine::GameObject> IndicatorBackground, upperArrow;
    /// World markers at the light's top-right and bottom-left corners; the machine sets them.
    engine::Handle<engine::Transform> frameTopRight, frameBottomLeft;

protected:
    Layout layout() const override { return {.shift = {0, 0, 0}}; }
    void ShowDecorations() override;

private:
    /// A world point in this prompt's local space, through the main and the UI cameras.
    engine::Vector3 ToLocal(const engine::Vector3& world) const;
    void PlaceFrame();
};
