#pragma once
#include "machine/commands/ApplyInstantBoostCommand.h"

/// The jackpot celebration: its overlay, then the jackpot-sequence boost and the machine's jackpot
/// effect.
class ApplyJackportCommand : public ApplyInstantBoostCommand {
public:
    static constexpr const char* JACKPORT_PATH = "SpecialCollectEffect/Effect_JackpotCoin";
    ApplyJackportCommand()
        : ApplyInstantBoostCommand(SequenceCommandCode::Jackport, JACKPORT_PATH,
                                   BoostType::InstantBoostJackpotSequence) {}

protected:
    void OnBoostStarted() override;
};
