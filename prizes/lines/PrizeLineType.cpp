/*
 * Turns a combined line-and-rarity key into readable text by masking out its two bit groups and
 * naming each separately.
 */
#include "prizes/lines/PrizeLineType.h"

namespace prize_keys {

std::string TypeRarityText(int key) {
    const char* type = nullptr;
    switch (key & kAllLineTypes) {
        case static_cast<int>(PrizeLineType::Prize):
            type = "Prize";
            break;
        case static_cast<int>(PrizeLineType::Treasure):
            type = "Treasure";
            break;
        case kAllLineTypes:
            type = "Prize, Treasure";
            break;
        default:
            type = "0";
            break;
    }
    const char* rarity = nullptr;
    switch (key & kAllRarities) {
        case static_cast<int>(Rarity::Common):
            rarity = "Common";
            break;
        case static_cast<int>(Rarity::Uncommon):
            rarity = "Uncommon";
            break;
        case static_cast<int>(Rarity::Rare):
            rarity = "Rare";
            break;
        case static_cast<int>(Rarity::SuperRare):
            rarity = "SuperRare";
            break;
        default:
            rarity = nullptr;
            break;
    }
    // Rarity bits that match no single rarity are printed as their number, so 1024 with all four
    // rarity bits, 1039, reads "Prize:15", and 3072 alone reads "Prize, Treasure:0".
    return std::string(type) + ":" + (rarity ? rarity : std::to_string(key & kAllRarities));
}

}  // namespace prize_keys
