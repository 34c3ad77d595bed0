#pragma once
#include "app/modules/Module.h"

/// The giant coin effect.
class CoinEffectGiant : public Module<CoinEffectGiant> {
    DECLARE_COMPONENT(CoinEffectGiant)
public:
    /// The coins that follow a quake; none in this game.
    void spawn_coins_after_earthquake() {}

protected:
    void AttemptToInitialize() override {}
};
