/*
 * A module that holds no state and does nothing when it is initialized.
 */
#pragma once
#include "app/modules/Module.h"

/// The full-screen celebration overlay.
class SpecialCollectEffectManager : public Module<SpecialCollectEffectManager> {
    DECLARE_COMPONENT(SpecialCollectEffectManager)
public:
protected:
    void AttemptToInitialize() override {}
};
