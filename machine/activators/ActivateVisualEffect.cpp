/*
 * Forwards activation to a particle effect, looked up on each call; without a live effect nothing
 * happens.
 */
#include "machine/activators/ActivateVisualEffect.h"

#include "engine/render/ParticleSystem.h"

void ActivateVisualEffect::activate() {
    if (engine::ParticleSystem* effect = m_visual_effect.get())
        effect->Play();
}

void ActivateVisualEffect::deactivate() {
    if (engine::ParticleSystem* effect = m_visual_effect.get())
        effect->Stop();
}
