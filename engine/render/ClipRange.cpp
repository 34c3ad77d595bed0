/*
 * Turns a material's clip settings into a key for grouping draws and a pixel rectangle for the
 * scissor. Both treat the switch as decisive: while it is off, a rectangle set on the material has
 * no effect.
 */
#include "engine/render/ClipRange.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace engine {

void ClipRange::SetClips(Material& material, bool clips) {
    material.SetFloat(kClipSwitch, clips ? 1.0f : 0.0f);
}

bool ClipRange::Clips(const Material& material) {
    return material.GetFloat(kClipSwitch) > 0.0f;
}

std::tuple<bool, bool, float, float, float, float> ClipRange::BatchKey(const Material& material) {
    if (!Clips(material))
        return {false, false, 0.0f, 0.0f, 0.0f, 0.0f};
    // The second flag keeps a material on the global rectangle apart from one whose own rectangle
    // is all zeros.
    if (!material.HasProperty(kClipRange))
        return {true, false, 0.0f, 0.0f, 0.0f, 0.0f};
    const Vector4 r = material.GetVector(kClipRange);
    return {true, true, r.x, r.y, r.z, r.w};
}

std::optional<Rect> ClipRange::DrawablePixels(const Material& material, const Rect& viewport) {
    if (!Clips(material))
        return std::nullopt;
    const Vector4 range = material.HasProperty(kClipRange) ? material.GetVector(kClipRange)
                                                           : Shader::GetGlobalVector(kClipRange);
    // Guards the divisions by height and aspect below. An empty rectangle means draw nothing,
    // whereas nullopt would mean unclipped.
    if (viewport.width <= 0.0f || viewport.height <= 0.0f)
        return Rect{viewport.x, viewport.y, 0.0f, 0.0f};
    const float aspect = viewport.width / viewport.height;
    // Whole pixels whose centres lie inside the rectangle.
    const auto column = [&](float x) { return viewport.x + (x / aspect + 1.0f) * 0.5f * viewport.width; };
    const auto row = [&](float y) { return viewport.y + (y + 1.0f) * 0.5f * viewport.height; };
    // In an 800 x 600 viewport at the origin, x = -0.5 maps to column 250. An edge at 250.6 rounds
    // to 251, dropping pixel 250, whose centre is 250.5.
    const float x0 = std::clamp(std::round(column(range.x)), viewport.xMin(), viewport.xMax());
    const float x1 = std::clamp(std::round(column(range.z)), viewport.xMin(), viewport.xMax());
    const float y0 = std::clamp(std::round(row(range.y)), viewport.yMin(), viewport.yMax());
    const float y1 = std::clamp(std::round(row(range.w)), viewport.yMin(), viewport.yMax());
    // A maximum below its minimum gives size 0, not a negative one.
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace engine
