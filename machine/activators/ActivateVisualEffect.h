#pragma once
#include "machine/activators/Active.h"

namespace engine {
class ParticleSystem;
}

/// Plays a particle effect when activated and stops it when deactivated.
class ActivateVisualEffect : public Active {
    DECLARE_COMPONENT(ActivateVisualEffect)
public:
    engine::Handle<engine::ParticleSystem> m_visual_effect;

    void activate() override;
    void deactivate() override;
    void validity_checks() override { deactivate(); }
};
