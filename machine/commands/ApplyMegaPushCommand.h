#pragma once
#include "machine/commands/ApplyInstantBoostCommand.h"

/// The mega push with its coin wave celebration: its overlay, then its instant boost.
class ApplyMegaPushCommand : public ApplyInstantBoostCommand {
public:
    static constexpr const char* MEGA_PUSHER_PATH = "SpecialCollectEffect/Effect_MegaPushCoin";
    ApplyMegaPushCommand()
        : ApplyInstantBoostCommand(SequenceCommandCode::MegaPush, MEGA_PUSHER_PATH,
                                   BoostType::InstantBoostMegaPushWithCoinWave) {}
};
