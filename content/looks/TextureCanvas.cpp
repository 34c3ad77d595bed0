/*
 * Paints small pictures texel by texel on the CPU and turns them into engine textures. A shape or
 * a line of text first becomes a coverage mask, which may be widened or blurred, and the mask then
 * drives changes to a colour layer or a height layer. The two layers stay independent until
 * export, where colours are packed as they are and heights are turned into normals from the slopes
 * between neighbouring texels. Masks and layers share one row-major index, so a mask fits only
 * canvases of the same size. Painting is applied at once, so the order of calls decides what lies
 * on top.
 */
#include "content/looks/TextureCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UIFont.h"

namespace content::looks {

using engine::Color;
using engine::Vector2;

namespace {

// Colours may leave 0..1 while painting, since only this step clamps them. Rounding to nearest
// turns 0.5 into 128 (127.5 rounded up), which is how a zero normal component is stored.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The sign tells on which side of `a` the vector `b` lies: positive is counter-clockwise.
// `Polygon` needs only that sign.
float Cross2(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

// Sizes below 1 become 1, so the layers always hold a texel and the edge clamping in `NormalBytes`
// has a valid range. The height layer takes its size from `m_color`, which works because members
// are initialised in the order they are declared.
TextureCanvas::TextureCanvas(int width, int height, Color background)
    : m_width(std::max(width, 1)),
      m_height(std::max(height, 1)),
      m_color(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), background),
      m_height_layer(m_color.size(), 0.0f) {}

TextureCanvas::Mask TextureCanvas::Cover(const Shape& shape) const {
    Mask mask(m_color.size());
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            // Sampling at the texel's centre makes the half-texel ramp symmetric: an edge through
            // the centre (d = 0) gives 0.5, d = -0.5 gives full cover and d = 0.5 gives none.
            const float d = shape({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            mask[Index(x, y)] = std::clamp(0.5f - d, 0.0f, 1.0f);
        }
    return mask;
}

TextureCanvas::Mask TextureCanvas::CoverText(engine::UIFont& font, std::u32string_view text, int pixel_size,
                                             Vector2 centre) const {
    Mask mask(m_color.size(), 0.0f);
    struct Placed {
        engine::UIGlyph glyph;
        float pen;
    };
    std::vector<Placed> glyphs;
    float pen = 0.0f;
    char32_t previous = 0;
    for (char32_t c : text) {
        // Kerning belongs to a pair, so it moves the pen before the second glyph is placed and is
        // skipped for the first character.
        if (previous)
            pen += font.Kerning(previous, c, pixel_size);
        glyphs.push_back({font.Glyph(c, pixel_size), pen});
        pen += glyphs.back().glyph.advance;
        previous = c;
    }
    // The ink's box, with y up from the baseline.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const Placed& g : glyphs) {
        // Glyphs without a bitmap, such as spaces, still advance the pen but must not stretch the
        // ink's box.
        if (g.glyph.width == 0 || g.glyph.height == 0)
            continue;
        left = std::min(left, g.pen + g.glyph.offset_x);
        right = std::max(right, g.pen + g.glyph.offset_x + static_cast<float>(g.glyph.width));
        top = std::max(top, g.glyph.offset_y);
        bottom = std::min(bottom, g.glyph.offset_y - static_cast<float>(g.glyph.height));
    }
    // The box still has its starting values when no glyph had ink, so left > right means there is
    // nothing to draw.
    if (left > right)
        return mask;
    // Shifts the box's middle onto `centre`. With ink from 1 to 11 and centre.x = 32 the origin is
    // 26, so the ink covers 27 to 37.
    const float origin_x = centre.x - (left + right) * 0.5f, origin_y = centre.y - (bottom + top) * 0.5f;
    const std::vector<uint8_t>& atlas = font.coverage();
    constexpr int atlas_size = engine::UIFont::kAtlasSize;
    for (const Placed& g : glyphs) {
        // With the bitmap's top edge at 40, row 0 lands in canvas row 39, the texel just below
        // that edge, and row 1 in 38.
        for (int row = 0; row < g.glyph.height; ++row) {
            // Glyph rows run down from the bitmap's top edge; canvas rows run up.
            const int y = static_cast<int>(std::lround(origin_y + g.glyph.offset_y)) - 1 - row;
            for (int col = 0; col < g.glyph.width; ++col) {
                // Positions snap to whole texels, so atlas coverage is copied one to one without
                // resampling.
                const int x = static_cast<int>(std::lround(origin_x + g.pen + g.glyph.offset_x)) + col;
                if (x < 0 || y < 0 || x >= m_width || y >= m_height)
                    continue;
                const size_t a =
                    static_cast<size_t>(g.glyph.atlas_y + row) * static_cast<size_t>(atlas_size) +
                    static_cast<size_t>(g.glyph.atlas_x + col);
                // Where neighbouring glyphs overlap, the larger cover wins, so the blank margin of
                // one bitmap can't erase the ink of another.
                if (a < atlas.size())
                    mask[Index(x, y)] = std::max(mask[Index(x, y)], static_cast<float>(atlas[a]) / 255.0f);
            }
        }
    }
    return mask;
}

// A mask of another size is left untouched. The rectangle is clipped to the canvas, and a reversed
// one covers nothing. The caller has to make it large enough for the shape plus its soft edge,
// since cover outside it is dropped.
void TextureCanvas::CoverInto(Mask& mask, const Shape& shape, int x0, int y0, int x1, int y1) const {
    if (mask.size() != m_color.size())
        return;
    x0 = std::clamp(x0, 0, m_width);
    x1 = std::clamp(x1, 0, m_width);
    y0 = std::clamp(y0, 0, m_height);
    y1 = std::clamp(y1, 0, m_height);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float d = shape({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            float& m = mask[Index(x, y)];
            m = std::max(m, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
}

// Blurs along x into `b`, then along y back into `a`, twice, so the result ends in `a`. A radius
// of zero or less, or a mask of another size, returns an unchanged copy.
TextureCanvas::Mask TextureCanvas::Blur(const Mask& mask, int radius) const {
    if (radius <= 0 || mask.size() != m_color.size())
        return mask;
    Mask a = mask, b(mask.size());
    const double norm = 1.0 / static_cast<double>(2 * radius + 1);
    // Each pass keeps a running sum of the window (texels past the border repeat the edge), so a pass
    // costs the same for any radius.
    auto pass = [&](const Mask& from, Mask& to, int length, int lines, auto index) {
        for (int line = 0; line < lines; ++line) {
            double sum = 0.0;
            for (int k = -radius; k <= radius; ++k)
                sum += from[index(std::clamp(k, 0, length - 1), line)];
            for (int i = 0; i < length; ++i) {
                to[index(i, line)] = static_cast<float>(sum * norm);
                // Slides the window one texel on, with the same edge clamping as the first sum.
                // For radius 1 the window at 0 holds texels 0, 0, 1; adding 2 and dropping one 0
                // leaves 0, 1, 2.
                sum += from[index(std::min(i + radius + 1, length - 1), line)];
                sum -= from[index(std::max(i - radius, 0), line)];
            }
        }
    };
    const auto along_x = [this](int i, int line) { return Index(i, line); };
    const auto along_y = [this](int i, int line) { return Index(line, i); };
    for (int round = 0; round < 2; ++round) {
        pass(a, b, m_width, m_height, along_x);
        pass(b, a, m_height, m_width, along_y);
    }
    return a;
}

void TextureCanvas::Paint(const Mask& mask, const Color& color) {
    const size_t n = std::min(mask.size(), m_color.size());
    for (size_t i = 0; i < n; ++i) {
        // The colour's alpha only sets the strength of the blend; the canvas keeps its own alpha.
        // Painting 1.0 over 0.2 with alpha 0.5 and cover 0.5 gives t = 0.25 and a result of 0.4.
        const float t = mask[i] * color.a;
        if (t <= 0.0f)
            continue;
        Color& c = m_color[i];
        c = {c.r + (color.r - c.r) * t, c.g + (color.g - c.g) * t, c.b + (color.b - c.b) * t, c.a};
    }
}

void TextureCanvas::Shade(const Mask& mask, float factor) {
    const size_t n = std::min(mask.size(), m_color.size());
    for (size_t i = 0; i < n; ++i) {
        // Cover fades the factor towards 1, so a factor of 0.6 at half cover multiplies by 0.8.
        // Factors above 1 brighten.
        const float f = 1.0f + (factor - 1.0f) * mask[i];
        m_color[i] = {m_color[i].r * f, m_color[i].g * f, m_color[i].b * f, m_color[i].a};
    }
}

// Heights add up over repeated calls, and a negative amount carves into the surface.
void TextureCanvas::Raise(const Mask& mask, float amount) {
    const size_t n = std::min(mask.size(), m_height_layer.size());
    for (size_t i = 0; i < n; ++i)
        m_height_layer[i] += mask[i] * amount;
}

// The callback gets canvas coordinates, not offsets within the rectangle, and is called only for
// texels on the canvas. Its colour replaces the old one, alpha included.
void TextureCanvas::Fill(int x0, int y0, int x1, int y1, const std::function<Color(int, int)>& color) {
    for (int y = std::max(y0, 0); y < std::min(y1, m_height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, m_width); ++x)
            m_color[Index(x, y)] = color(x, y);
}

// Replaces heights instead of adding to them, so relief raised earlier inside the rectangle is
// lost; call `Raise` afterwards to build on it.
void TextureCanvas::Sculpt(int x0, int y0, int x1, int y1, const std::function<float(int, int)>& height) {
    for (int y = std::max(y0, 0); y < std::min(y1, m_height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, m_width); ++x)
            m_height_layer[Index(x, y)] = height(x, y);
}

std::shared_ptr<engine::Texture> TextureCanvas::ColorTexture(std::string name) const {
    auto texture = engine::Texture::Create(m_width, m_height, ColorBytes(), std::move(name));
    texture->mipmaps = true;
    return texture;
}

// The bytes are computed at this moment, so later changes to the height layer don't reach the
// texture.
std::shared_ptr<engine::Texture> TextureCanvas::NormalTexture(std::string name, float strength) const {
    auto texture = engine::Texture::Create(m_width, m_height, NormalBytes(strength), std::move(name));
    texture->mipmaps = true;
    return texture;
}

std::vector<uint8_t> TextureCanvas::ColorBytes() const {
    std::vector<uint8_t> rgba(m_color.size() * 4);
    for (size_t i = 0; i < m_color.size(); ++i) {
        rgba[i * 4] = ToByte(m_color[i].r);
        rgba[i * 4 + 1] = ToByte(m_color[i].g);
        rgba[i * 4 + 2] = ToByte(m_color[i].b);
        rgba[i * 4 + 3] = ToByte(m_color[i].a);
    }
    return rgba;
}

std::vector<uint8_t> TextureCanvas::NormalBytes(float strength) const {
    std::vector<uint8_t> rgba(m_color.size() * 4);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            auto h = [&](int px, int py) {
                return m_height_layer[Index(std::clamp(px, 0, m_width - 1), std::clamp(py, 0, m_height - 1))];
            };
            // Central difference over two texels, hence the half. At the border the clamped
            // neighbour is the texel itself, which halves the slope there.
            const float dx = (h(x + 1, y) - h(x - 1, y)) * 0.5f * strength;
            const float dy = (h(x, y + 1) - h(x, y - 1)) * 0.5f * strength;
            // The normal leans away from rising height. Flat ground encodes as 128, 128, 255; a
            // rise of 1 per texel along x at strength 1 gives 37, 128, 218.
            engine::Vector3 n = engine::Vector3{-dx, -dy, 1.0f}.normalized();
            const size_t i = Index(x, y) * 4;
            rgba[i] = ToByte(n.x * 0.5f + 0.5f);
            rgba[i + 1] = ToByte(n.y * 0.5f + 0.5f);
            rgba[i + 2] = ToByte(n.z * 0.5f + 0.5f);
            rgba[i + 3] = 255;
        }
    return rgba;
}

TextureCanvas::Shape TextureCanvas::Circle(Vector2 centre, float radius) {
    return [=](Vector2 p) { return (p - centre).magnitude() - radius; };
}

TextureCanvas::Shape TextureCanvas::Ring(Vector2 centre, float inner_radius, float outer_radius) {
    // A ring is a band of thickness 2 * `half` round the middle radius. For radii 10 and 14, a
    // point at distance 12 gives -2 and one at 15 gives 1.
    const float mid = (inner_radius + outer_radius) * 0.5f, half = (outer_radius - inner_radius) * 0.5f;
    return [=](Vector2 p) { return std::fabs((p - centre).magnitude() - mid) - half; };
}

TextureCanvas::Shape TextureCanvas::RoundedBox(Vector2 centre, Vector2 half_size, float corner_radius) {
    return [=](Vector2 p) {
        // `q` is measured from the centre of the corner's arc, with the box folded into one
        // quadrant. For half size 10 x 6 and corner radius 2, the centre gives q = (-8, -4) and a
        // distance of -4 - 2 = -6, the depth below the nearer side.
        Vector2 q{std::fabs(p.x - centre.x) - half_size.x + corner_radius,
                  std::fabs(p.y - centre.y) - half_size.y + corner_radius};
        Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return outside.magnitude() + std::min(std::max(q.x, q.y), 0.0f) - corner_radius;
    };
}

TextureCanvas::Shape TextureCanvas::Segment(Vector2 a, Vector2 b, float half_width) {
    return [=](Vector2 p) {
        Vector2 pa = p - a, ba = b - a;
        // Clamping t to the ends gives the line round caps. The floor on the divisor covers a ==
        // b, where the shape becomes a circle round `a`.
        float t = std::clamp(Vector2::Dot(pa, ba) / std::max(Vector2::Dot(ba, ba), 1e-6f), 0.0f, 1.0f);
        return (pa - ba * t).magnitude() - half_width;
    };
}

TextureCanvas::Shape TextureCanvas::Polygon(std::vector<Vector2> corners) {
    return [corners = std::move(corners)](Vector2 p) {
        const size_t n = corners.size();
        // Fewer than three corners enclose nothing; the huge distance makes their cover zero.
        if (n < 3)
            return 1e6f;
        float d = Vector2::Dot(p - corners[0], p - corners[0]);
        float sign = 1.0f;
        // `j` trails `i` and starts at the last corner, which closes the outline: with four
        // corners the edges are 0-3, 1-0, 2-1 and 3-2. Distances stay squared until the end, so
        // one square root is enough.
        for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            Vector2 e = corners[j] - corners[i], w = p - corners[i];
            float t = std::clamp(Vector2::Dot(w, e) / std::max(Vector2::Dot(e, e), 1e-6f), 0.0f, 1.0f);
            Vector2 b = w - e * t;
            d = std::min(d, Vector2::Dot(b, b));
            // Crossing count along +x decides inside (even-odd).
            bool c1 = p.y >= corners[i].y, c2 = p.y<corners[j].y, c3 = Cross2(e, w)> 0.0f;
            // An edge counts only when it spans p.y and lies to the right of the point. The
            // half-open height test keeps a corner shared by two edges from being counted twice.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
                sign = -sign;
        }
        return sign * std::sqrt(d);
    };
}

TextureCanvas::Shape TextureCanvas::Star(Vector2 centre, int points, float outer_radius, float inner_radius) {
    std::vector<Vector2> corners;
    // Two points is the least that still gives a polygon with area, a four-cornered one. Corners
    // alternate between the radii: five points make ten corners 36 degrees apart.
    points = std::max(points, 2);
    for (int i = 0; i < points * 2; ++i) {
        const float angle = engine::Mathf::PI * 0.5f + static_cast<float>(i) * engine::Mathf::PI / points;
        const float r = i % 2 == 0 ? outer_radius : inner_radius;
        corners.push_back(centre + Vector2{std::cos(angle) * r, std::sin(angle) * r});
    }
    return Polygon(std::move(corners));
}

TextureCanvas::Shape TextureCanvas::Union(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::min(a(p), b(p)); };
}

TextureCanvas::Shape TextureCanvas::Subtract(Shape a, Shape cut) {
    // Negating `cut` turns it inside out, and the larger distance keeps what is in `a` but outside
    // `cut`. At a = -5 and cut = -2 the result is 2, so the point is outside.
    return [a = std::move(a), cut = std::move(cut)](Vector2 p) { return std::max(a(p), -cut(p)); };
}

}  // namespace content::looks
