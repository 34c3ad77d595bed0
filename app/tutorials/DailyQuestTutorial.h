#pragma once
#include "app/tutorials/PointingButtonPrompt.h"

/// Points at the daily quest button when it unlocks.
class DailyQuestTutorial : public PointingButtonPrompt {
    DECLARE_COMPONENT(DailyQuestTutorial)

protected:
    Layout layout() const override {
        return {.shift = {40, 0, 0}, .mask_width = 150.0f, .mask_height = 150.0f, .pop_out = false};
    }
    ButtonLayout buttonLayout() const override { return {{0, -40, 0}, ButtonAction::PressThenReportClick}; }
};
