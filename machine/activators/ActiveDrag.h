#pragma once
#include "machine/activators/Active.h"
#include "machine/activators/TemporaryDragEffect.h"

/// Slows its item: after `m_drag_delay` game seconds it adds a temporary drag effect to its object.
class ActiveDrag : public Active {
    DECLARE_COMPONENT(ActiveDrag)
public:
    float m_drag_delay = 0.0f;
    TemporaryDragEffect::Options m_drag_effect_settings;

    void activate() override;
    /// Stops its routines and removes itself.
    void terminate();

private:
    engine::Routine drag_after_delay(float delay, TemporaryDragEffect::Options options);
};
