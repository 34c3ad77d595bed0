#pragma once
#include "machine/friction/Friction.h"

/// Friction level of the coins; it only tracks the level.
class CoinFriction final : public Friction {
    DECLARE_COMPONENT(CoinFriction)
};
