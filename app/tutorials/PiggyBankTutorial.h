/*
 * Supplies the placement, mask size and tap action that the pointing-prompt base classes read when
 * they show the prompt and handle its button.
 */
#pragma once
#include "app/tutorials/PointingButtonPrompt.h"

/// Points at the piggy-bank button when it unlocks.
class PiggyBankTutorial : public PointingButtonPrompt {
    DECLARE_COMPONENT(PiggyBankTutorial)

protected:
    Layout layout() const override {
        return {.shift = {0, 0, 0}, .mask_width = 300.0f, .mask_height = 300.0f};
    }
    ButtonLayout buttonLayout() const override { return {{0, -40, 0}, ButtonAction::PressThenReportClick}; }
};
