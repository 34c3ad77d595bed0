#pragma once
#include "machine/commands/CelebrationCommand.h"

/// The coin-tower celebration: its overlay, then a tower rises; done when the tower stands. While a
/// tower already stands it only queues one more tower, without an overlay.
class ApplyCoinTowerCommand : public CelebrationCommand {
public:
    static constexpr const char* COIN_TOWER_PATH = "SpecialCollectEffect/Effect_CoinTower";
    ApplyCoinTowerCommand() : CelebrationCommand(SequenceCommandCode::CoinTower, COIN_TOWER_PATH) {}
    void Excute() override;

protected:
    void StartEffect() override;
};
