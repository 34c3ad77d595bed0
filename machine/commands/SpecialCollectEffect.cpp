/*
 * Plays an overlay's entry and exit by driving its tweens and particles; handles with no live
 * target are skipped.
 */
#include "machine/commands/SpecialCollectEffect.h"

#include "engine/render/ParticleSystem.h"
#include "engine/ui/UITweener.h"

void SpecialCollectEffect::Show() {
    m_is_showing = true;
    gameObject()->SetActive(true);
    for (const auto& tween : uiPlayAnimation) {
        if (engine::UITweener* t = tween.get()) {
            t->ResetToBeginning();
            t->PlayForward();
        }
    }
    if (engine::ParticleSystem* particles = fx.get())
        particles->Play();
}

// The object stays active here, because deactivating it at once would cut off the tweens that have
// just started running backward.
void SpecialCollectEffect::Hide() {
    m_is_showing = false;
    for (const auto& tween : uiPlayAnimation)
        if (engine::UITweener* t = tween.get())
            t->PlayReverse();
    if (engine::ParticleSystem* particles = fx.get()) {
        particles->Stop();
        particles->Clear();
    }
}
