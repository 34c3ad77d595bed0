#pragma once
#include <optional>
#include <tuple>

#include "engine/core/Math.h"

namespace engine {

class Material;

/// Models shown inside UI panels are cut to their panel's rectangle. A material clips when its float
/// `kClipSwitch` is above 0; its rectangle is its own vector `kClipRange` when it has one, else the
/// global one of that name: minimum x, minimum y, maximum x, maximum y in a space where the view's
/// height runs from -1 to 1 and its width from -aspect to aspect.
struct ClipRange {
    static constexpr const char* kClipRange = "clipRange";
    static constexpr const char* kClipSwitch = "_ClipToRange";

    /// Marks `material` as clipping (or not).
    static void SetClips(Material& material, bool clips);
    static bool Clips(const Material& material);
    /// The pixels of `viewport` (pixels, origin bottom-left) a clipping material may draw: the part of
    /// the viewport inside its rectangle, possibly empty. Nothing for a material that does not clip.
    static std::optional<Rect> DrawablePixels(const Material& material, const Rect& viewport);
    /// What of the clip two draws must share to go in one call (one scissor): whether they clip and
    /// the rectangle of their own, if any (those on the global one share it).
    static std::tuple<bool, bool, float, float, float, float> BatchKey(const Material& material);
};

}  // namespace engine
