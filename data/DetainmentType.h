#pragma once
// Minimal version; replaced by the full class.

/// Keys of the retention tables.
enum class DetainmentType { NotEnoughCoin = 1, Exit = 2 };
