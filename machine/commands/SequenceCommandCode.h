#pragma once

/// The codes the save keeps for waiting celebration commands.
enum class SequenceCommandCode {
    None = 0,
    CoinTower = 1,
    GiantCoinShower = 2,
    Jackport = 3,
    MegaPush = 4,
};
