/*
 * Plays one icon's pop, spin and drop as tweens set up together, and hides the icon and the
 * particles when the drop ends. ActivateEffect resets the icon's pose first, so each replay starts
 * from the same state.
 */
#include "machine/commands/ItemWonEffect.h"

#include "engine/tween/Tweens.h"

void ItemWonEffect::Awake() {
    for (const auto* icon : {&coinDropGiant, &coinRaiseWall, &coinShower, &coinSlotSpins, &coinJackport})
        if (engine::Transform* t = icon->get())
            t->gameObject()->SetLayerRecursively(ICON_LAYER);
}

engine::Transform* ItemWonEffect::IconOf(ItemWonType type) const {
    switch (type) {
        case ItemWonType::DropGiant:
            return coinDropGiant.get();
        case ItemWonType::RaiseWall:
            return coinRaiseWall.get();
        case ItemWonType::CoinShower:
            return coinShower.get();
        case ItemWonType::SlotSpins:
            return coinSlotSpins.get();
        case ItemWonType::Jackport:
            return coinJackport.get();
    }
    // Reached only by a value outside the enum.
    return nullptr;
}

void ItemWonEffect::ActivateEffect(ItemWonType type) {
    engine::Transform* icon = IconOf(type);
    if (!icon)
        return;
    // Tweens left from an earlier run would otherwise keep changing the same icon, and their
    // completion could hide it in the middle of the new run.
    engine::Tweens::Kill(icon);
    icon->gameObject()->SetActive(true);
    icon->set_localScale(engine::Vector3::zero());
    // Undoes the last drop, which left y at -1000; the depth is kept.
    icon->set_localPosition({0.0f, 0.0f, icon->localPosition().z});
    icon->set_localEulerAngles({0.0f, 90.0f, 0.0f});
    if (engine::ParticleSystem* fx = backgroundFX.get()) {
        fx->gameObject()->SetActive(true);
        fx->Play();
    }
    // The scaling ends at 0.5 s and the turn at 1.8 s; the drop waits until 2.0 s and ends at 2.5
    // s, so the icon rests briefly before it falls.
    engine::Tweens::Scale(icon, 1.0f, SCALE_SECONDS)->SetUpdate(true);
    // A full turn about the vertical axis, back to where it started.
    engine::Tweens::LocalRotate(icon, {0.0f, 90.0f - 360.0f, 0.0f}, SPIN_SECONDS)->SetUpdate(true);
    // Handles instead of raw pointers, since either object may be gone by the time the drop
    // completes.
    engine::Handle<engine::Transform> shown = icon;
    engine::Handle<engine::ParticleSystem> particles = backgroundFX;
    engine::Tweens::LocalMoveY(icon, DROP_TO_Y, DROP_SECONDS)
        ->SetDelay(DROP_DELAY_SECONDS)
        .SetUpdate(true)
        .OnComplete([shown, particles] {
            if (engine::Transform* t = shown.get())
                t->gameObject()->SetActive(false);
            if (engine::ParticleSystem* fx = particles.get())
                fx->gameObject()->SetActive(false);
        });
}
