#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {
class UIFont;
}

namespace content::looks {

/// A picture painted in code: a colour layer and a height layer of the same size, in texels with the
/// origin at the bottom-left (row 0 is the texture's v = 0). Shapes are signed distance functions
/// (negative inside, in texels) painted with one texel of antialiasing; the height layer becomes a
/// tangent-space normal map for relief that catches the light.
class TextureCanvas {
public:
    /// Signed distance from a texel centre to a shape's edge, negative inside.
    using Shape = std::function<float(engine::Vector2 texel)>;
    /// Coverage 0..1 per texel, row by row from the bottom.
    using Mask = std::vector<float>;

    TextureCanvas(int width, int height, engine::Color background = engine::Color::white());

    int width() const { return m_width; }
    int height() const { return m_height; }

    /// How much of each texel the shape covers.
    Mask Cover(const Shape& shape) const;
    /// The cover of a line of text set in `font` at `pixel_size`, centred on `centre` (by its ink, not
    /// its line box, so symbols sit in the middle). Empty (all zero) when nothing could be set.
    Mask CoverText(engine::UIFont& font, std::u32string_view text, int pixel_size,
                   engine::Vector2 centre) const;
    /// Adds the shape's cover within texels [x0, x1) x [y0, y1) to `mask` (the larger of the two
    /// covers): many small shapes in one mask without covering the whole canvas for each.
    void CoverInto(Mask& mask, const Shape& shape, int x0, int y0, int x1, int y1) const;
    /// The mask softened by a box blur of `radius` texels (two passes, close to a Gaussian).
    Mask Blur(const Mask& mask, int radius) const;

    /// Lays `color` over the picture where the mask covers it (its alpha scales the cover).
    void Paint(const Mask& mask, const engine::Color& color);
    void Paint(const Shape& shape, const engine::Color& color) { Paint(Cover(shape), color); }
    /// Multiplies the colour by `factor` where the mask covers (shading, worn edges).
    void Shade(const Mask& mask, float factor);
    /// Raises the height layer by `amount` times the mask.
    void Raise(const Mask& mask, float amount);
    /// Fills a rectangle of texels with a colour function (gradients, noise).
    void Fill(int x0, int y0, int x1, int y1, const std::function<engine::Color(int x, int y)>& color);
    /// Sets the height of a rectangle of texels from a function.
    void Sculpt(int x0, int y0, int x1, int y1, const std::function<float(int x, int y)>& height);

    engine::Color ColorAt(int x, int y) const { return m_color[Index(x, y)]; }
    float HeightAt(int x, int y) const { return m_height_layer[Index(x, y)]; }

    /// The colour layer as RGBA8 bytes, rows from the bottom.
    std::vector<uint8_t> ColorBytes() const;
    /// The height layer as a tangent-space normal map (x along u, y along v, z out of the surface) in
    /// RGBA8 bytes; `strength` scales the slopes (height units per texel).
    std::vector<uint8_t> NormalBytes(float strength) const;
    /// The colour layer as an RGBA8 texture with mipmaps.
    std::shared_ptr<engine::Texture> ColorTexture(std::string name) const;
    /// The height layer as a tangent-space normal map (x along u, y along v, z out of the surface);
    /// `strength` scales the slopes (height units per texel).
    std::shared_ptr<engine::Texture> NormalTexture(std::string name, float strength) const;

    // Shapes, in texel coordinates.
    static Shape Circle(engine::Vector2 centre, float radius);
    static Shape Ring(engine::Vector2 centre, float inner_radius, float outer_radius);
    static Shape RoundedBox(engine::Vector2 centre, engine::Vector2 half_size, float corner_radius);
    static Shape Segment(engine::Vector2 a, engine::Vector2 b, float half_width);
    /// Any simple polygon (corners in order, either way round).
    static Shape Polygon(std::vector<engine::Vector2> corners);
    /// A star of `points` points between the two radii, its first point straight up.
    static Shape Star(engine::Vector2 centre, int points, float outer_radius, float inner_radius);
    static Shape Union(Shape a, Shape b);
    static Shape Subtract(Shape a, Shape cut);

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(m_width) + x; }

    int m_width;
    int m_height;
    std::vector<engine::Color> m_color;
    std::vector<float> m_height_layer;
};

}  // namespace content::looks
