#pragma once
#include <cstdint>
#include <vector>

namespace content::looks {

/// The game's icon: the face of the gold coin as the machine shows it (the same painted texture and
/// relief), lit from the upper left, on a transparent ground. Used for the window and, through a
/// build tool, for the desktop's icon files.
class CoinIcon {
public:
    /// `size` x `size` RGBA8 pixels, rows from the top (as image files and window systems want them).
    static std::vector<uint8_t> Paint(int size);
};

}  // namespace content::looks
