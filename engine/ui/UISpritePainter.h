#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Draws simple shapes into RGBA8 pixel buffers (row 0 at the top), antialiased by 4x4 supersampling.
/// The sprite catalogue makes its procedural sprites with it.
class UISpritePainter {
public:
    /// Colour at a point of the image, x right and y up in pixels; alpha 0 outside the shape.
    using Shader = std::function<Color(float x, float y)>;

    static std::vector<uint8_t> Paint(int width, int height, const Shader& shader);
    /// Rectangle with rounded corners, an optional border of `border_width` in `border_color`.
    static std::vector<uint8_t> RoundedRect(int width, int height, float radius, const Color& fill,
                                            float border_width = 0.0f, const Color& border_color = {});
    /// Vertical gradient from `top` to `bottom` with rounded corners.
    static std::vector<uint8_t> Gradient(int width, int height, const Color& top, const Color& bottom,
                                         float radius = 0.0f);
    static std::vector<uint8_t> Circle(int diameter, const Color& fill, float border_width = 0.0f,
                                       const Color& border_color = {});
    /// Filled polygon; points in [0, 1] x [0, 1] with y up.
    static std::vector<uint8_t> Polygon(int width, int height, const std::vector<Vector2>& points,
                                        const Color& fill);
    /// Magenta and black checker marking a missing sprite.
    static std::vector<uint8_t> Checker(int size, int cell);
};

}  // namespace engine
