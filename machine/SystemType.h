#pragma once

/// The item systems of the field, as items name them.
enum class SystemType { Coin = 1, Prize = 2, Badge = 3, MysteryBox = 4 };
