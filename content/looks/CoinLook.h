#pragma once
#include <string_view>

namespace content::looks {

/// How a coin looks: its metal, its face colour and the symbol on both faces. Plain coins are gold or
/// silver; every special coin has its own hue and symbol so that a player tells it apart from above.
enum class CoinLook {
    Gold,         // the plain coin: gold, a star
    Silver,       // cool white metal, a crown
    Giant,        // the big coin: deep gold, "G"
    Red,          // red enamel, a heart
    Blue,         // blue enamel, a diamond
    XP,           // green enamel, "XP"
    Gift,         // pink enamel, a wrapped present
    Wall,         // orange enamel, a brick wall
    Shower,       // sky-blue enamel, an umbrella
    GiantSkill,   // amber enamel, an upward arrow
    Box,          // violet enamel, a question mark
    Jackpot,      // crimson enamel, "7"
    Cash,         // emerald enamel, "$"
    SilverBurst,  // silver with a blue field, a burst
    Speed,        // lime enamel, a double chevron
    MegaPush,     // indigo enamel, a fist-like block arrow
    Tower,        // bronze enamel, a rook
    BonusTime,    // magenta enamel, an hourglass (the bonus-mode boost)
    MoreKeys,     // teal enamel, a key and a plus (more keys on the field)
    RareKey,      // deep purple enamel, a gold key under a star (rarer keys)
    ShakeBoost,   // scarlet enamel, "x2" (double shake points)
    Special,      // any other special coin: slate enamel, a four-pointed star
};

inline constexpr int kCoinLookCount = static_cast<int>(CoinLook::Special) + 1;

/// The look of the coin of an item row id ("1005" is the plain gold coin); `Special` for ids without
/// their own look.
CoinLook CoinLookForItem(std::string_view item_id);
/// A short name ("Gold", "XP", ...) for logs and generated asset names.
const char* CoinLookName(CoinLook look);

}  // namespace content::looks
