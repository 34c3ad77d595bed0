#pragma once
#include <string>
#include <vector>

namespace engine {

/// The render quality switches the game sets once it has graded the device: the named quality level in
/// use, the texture resolution limit, anti-aliasing, the pixel-light budget and the global maximum
/// shader level of detail. The renderer reads them; they are plain process-wide settings.
class QualitySettings {
public:
    /// What a quality level draws. "Beautiful" and "Fantastic" draw the full look; each level below
    /// leaves out the next costliest part: "Good" the relief of normal maps, "Fast" also the key light's
    /// highlight and the costly effects, "Fastest" also the mirrored studio light (reflection) and the
    /// rim light (plain lit, textured surfaces) and shades the coins the cheap way.
    struct Content {
        bool normalMaps = true;
        bool highlights = true;
        bool reflections = true;
        bool rims = true;
        /// Particles and other effects that cost drawing time and add no game information.
        bool costlyEffects = true;
        /// Coins drawn as discs are shaded flat on the face, without the border's turned normals.
        bool plainCoins = false;
    };
    /// What level `index` of `names()` draws (an index outside the list: the nearest level).
    static Content ContentOf(int index);
    /// What the current level draws.
    static Content content() { return ContentOf(GetQualityLevel()); }
    /// The one switch effects read: false on the levels that leave out costly effects.
    static bool costlyEffects() { return content().costlyEffects; }

    /// The project's quality levels, lowest first.
    static const std::vector<std::string>& names();
    static int GetQualityLevel();
    /// Switches to level `index` of `names()`; an index outside the list is logged and ignored.
    /// `applyExpensiveChanges` is accepted for callers that distinguish it; every change applies at once.
    static void SetQualityLevel(int index, bool applyExpensiveChanges);

    /// 0 full-resolution textures, 1 half, 2 quarter ...
    static int masterTextureLimit();
    static void set_masterTextureLimit(int limit);
    /// Multisample count (0 off).
    static int antiAliasing();
    static void set_antiAliasing(int samples);
    static int pixelLightCount();
    static void set_pixelLightCount(int count);
    /// Shaders above this level of detail are skipped.
    static int globalMaximumShaderLOD();
    static void set_globalMaximumShaderLOD(int lod);

    /// Back to the start-up values (tests, a new run in the same process).
    static void ResetToDefaults();
};

}  // namespace engine
