#pragma once
#include "engine/core/Core.h"
#include "engine/render/ParticleSystem.h"

/// The slot machine's won-item animation: the icon of the item won pops up, spins a full turn and
/// drops away over a burst of background particles; all on real time, so it plays while the game is
/// stopped.
class ItemWonEffect : public engine::Component {
    DECLARE_COMPONENT(ItemWonEffect)
public:
    enum class ItemWonType { DropGiant = 0, RaiseWall = 1, CoinShower = 2, SlotSpins = 3, Jackport = 4 };

    /// The layer the icons draw on.
    static constexpr int ICON_LAYER = 18;
    static constexpr float SCALE_SECONDS = 0.5f;
    static constexpr float SPIN_SECONDS = 1.8f;
    static constexpr float DROP_DELAY_SECONDS = 2.0f;
    static constexpr float DROP_SECONDS = 0.5f;
    static constexpr float DROP_TO_Y = -1000.0f;

    // Scene data: the five icons and the particles behind them.
    engine::Handle<engine::Transform> coinDropGiant, coinRaiseWall, coinShower, coinSlotSpins, coinJackport;
    engine::Handle<engine::ParticleSystem> backgroundFX;

    /// Moves the icons (with their children) to the icon layer.
    void Awake() override;
    /// Plays the animation of the icon of `type`; an icon the scene lacks shows nothing.
    void ActivateEffect(ItemWonType type);
    engine::Transform* IconOf(ItemWonType type) const;
};
