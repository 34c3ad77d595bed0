#pragma once
#include "app/tutorials/PointingButtonPrompt.h"

/// Points at one skill button (giant coin, coin wall or coin shower) and its video offer.
class SkillVideoTutorial : public PointingButtonPrompt {
    DECLARE_COMPONENT(SkillVideoTutorial)
public:
    enum class SkillTutorialType { DropGiant = 0, RaiseWall = 1, CoinShower = 2 };
    SkillTutorialType skillTutorialType = SkillTutorialType::DropGiant;

protected:
    Layout layout() const override {
        return {.shift = {-50, 0, 0}, .mask_width = 250.0f, .mask_height = 250.0f};
    }
    ButtonLayout buttonLayout() const override { return {{0, -50, 0}, ButtonAction::PressThenDismiss}; }
};
