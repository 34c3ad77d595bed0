#pragma once
#include "app/tutorials/PointingPrompt.h"

/// Points at the shake button after the first full shake meter.
class ShakeSystemTutorial : public PointingPrompt {
    DECLARE_COMPONENT(ShakeSystemTutorial)

protected:
    Layout layout() const override { return {.shift = {-50, 0, 0}}; }
};
