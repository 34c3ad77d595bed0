#pragma once
#include <memory>
#include <string>

namespace engine {
class Texture;
}

namespace content::looks {

/// The cabinet's generated pictures. Each is painted once per process and shared (immutable), like
/// the built-in meshes.
class CabinetArt {
public:
    /// Deep blue playfield with a fine diamond pattern; tiles once per metre.
    static std::shared_ptr<engine::Texture> BoardColor();
    /// The playfield's fine relief (the diamond grooves).
    static std::shared_ptr<engine::Texture> BoardNormals();
    /// Brushed steel: fine horizontal streaks, grey.
    static std::shared_ptr<engine::Texture> BrushedMetal();
    static std::shared_ptr<engine::Texture> BrushedMetalNormals();
    /// The name plate: the machine's name in gold letters with a dark outline on a glowing gradient,
    /// a row of bulbs along its top and bottom edges. Twice as wide as `name` needs, 4:1.
    static std::shared_ptr<engine::Texture> Marquee(const std::string& name);
    /// Downward chevrons on a clear ground (the drop strip); scrolls along v.
    static std::shared_ptr<engine::Texture> Chevrons();
    /// A soft round glow, white with alpha falling to zero at the edge (halos of lit lamps).
    static std::shared_ptr<engine::Texture> Glow();
    /// A lamp segment: a rounded bar, white with an inner highlight (tinted by its material).
    static std::shared_ptr<engine::Texture> LampSegment();
};

}  // namespace content::looks
