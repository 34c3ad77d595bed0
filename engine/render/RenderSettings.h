#pragma once
#include "engine/core/Math.h"

namespace engine {

/// Scene-wide look: the ambient light of lit materials, the colours of the simple sky that cameras
/// with `ClearFlags::Skybox` clear to (a vertical gradient from horizon to zenith) and the studio
/// environment that reflective materials mirror (a gradient from below to above the horizon).
class RenderSettings {
public:
    static Color ambientLight();
    static void set_ambientLight(const Color& c);
    static Color skyTopColor();
    static void set_skyTopColor(const Color& c);
    static Color skyHorizonColor();
    static void set_skyHorizonColor(const Color& c);
    static Color environmentTopColor();
    static void set_environmentTopColor(const Color& c);
    static Color environmentBottomColor();
    static void set_environmentBottomColor(const Color& c);
    /// Back to the defaults (tests).
    static void Reset();
};

}  // namespace engine
