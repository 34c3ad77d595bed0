#pragma once

/// Upgrade values that tune the game; only the ones read so far are listed.
enum class UpgradeType { CoinWallsTimeLimit = 11 };
