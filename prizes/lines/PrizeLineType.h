#pragma once
#include <string>

#include "data/rows/Rarity.h"

/// Prize line kinds, used as bit flags. A candidate list of prizes is keyed by a line kind OR a rarity.
enum class PrizeLineType : int {
    Prize = 1024,
    Treasure = 2048,
};
constexpr PrizeLineType operator|(PrizeLineType a, PrizeLineType b) {
    return static_cast<PrizeLineType>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr int operator|(PrizeLineType a, Rarity b) {
    return static_cast<int>(a) | static_cast<int>(b);
}

namespace prize_keys {
/// Both line kinds and all four rarities.
inline constexpr int kAllLineTypes = 3072;
inline constexpr int kAllRarities = 15;
/// "Prize:Common" and the like for a key of a line kind OR a rarity; the empty text for a value that
/// names neither.
std::string TypeRarityText(int key);
}  // namespace prize_keys
