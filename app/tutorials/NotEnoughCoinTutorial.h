#pragma once
#include "app/tutorials/PointingPrompt.h"

/// Points at the coin counter the first time the player runs out of coins.
class NotEnoughCoinTutorial : public PointingPrompt {
    DECLARE_COMPONENT(NotEnoughCoinTutorial)

protected:
    Layout layout() const override {
        return {.shift = {0, -20, 0}, .mask_width = 300.0f, .mask_height = 300.0f};
    }
};
