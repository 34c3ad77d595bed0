#pragma once
#include "app/tutorials/PointingButtonPrompt.h"

/// Points at the slot machine's spin button before the first spin.
class SlotSpinTutorial : public PointingButtonPrompt {
    DECLARE_COMPONENT(SlotSpinTutorial)

protected:
    Layout layout() const override {
        return {.shift = {0, 150, 0}, .mask_width = 1200.0f, .mask_height = 300.0f};
    }
    ButtonLayout buttonLayout() const override { return {{0, -150, 0}, ButtonAction::DismissThenPress}; }
};
