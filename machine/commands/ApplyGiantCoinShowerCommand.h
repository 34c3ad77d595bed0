#pragma once
#include "machine/commands/ApplyInstantBoostCommand.h"

/// The giant coin shower celebration: its overlay, then its instant boost.
class ApplyGiantCoinShowerCommand : public ApplyInstantBoostCommand {
public:
    static constexpr const char* GIANT_COIN_SHOWER_PATH = "SpecialCollectEffect/Effect_GiantCoinShower";
    ApplyGiantCoinShowerCommand()
        : ApplyInstantBoostCommand(SequenceCommandCode::GiantCoinShower, GIANT_COIN_SHOWER_PATH,
                                   BoostType::InstantBoostGiantCoinShower) {}
};
