/*
 * Rasterises shapes by asking a function for the colour at points of the image. The shape methods,
 * apart from the checker, build such a function and pass it to `Paint`, which averages sixteen
 * samples per pixel and turns the y-up shape space into top-down rows. Rounded rectangles and
 * circles decide inside, border and outside from a signed distance, polygons from edge crossings.
 * Calls share no state, since they work on arguments and locals.
 */
#include "engine/ui/UISpritePainter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

uint8_t ToByte(float v) {
    // Rounds to nearest, so 0.5 becomes 128; clamping first keeps the cast within a byte.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Signed distance to a rounded rectangle centred at (cx, cy) with half sizes hx, hy (negative inside).
float RoundedRectDistance(float x, float y, float cx, float cy, float hx, float hy, float r) {
    // `qx` and `qy` tell how far the point lies beyond the inner rectangle on which the corner
    // circles are centred. With half sizes 10 and radius 4, a point 9 right of and 9 above the
    // centre gives 3 and 3, a length of 4.24, and so a distance of 0.24: just outside the round
    // corner. At the centre the result is -10.
    float qx = std::fabs(x - cx) - (hx - r), qy = std::fabs(y - cy) - (hy - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

Color Blend(const Color& under, const Color& over) {
    // Ordinary "over" compositing on colours not multiplied by alpha, hence the division by the
    // combined alpha. A total of zero returns early so that the division cannot fail.
    float a = over.a + under.a * (1.0f - over.a);
    if (a <= 0.0f)
        return {0, 0, 0, 0};
    auto mix = [&](float o, float u) { return (o * over.a + u * under.a * (1.0f - over.a)) / a; };
    return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), a};
}

Color BorderedShape(float distance, const Color& fill, float border_width, const Color& border_color) {
    if (distance > 0.0f)
        return {0, 0, 0, 0};
    // The border lies inside the outline and doesn't enlarge the shape: at width 2, a distance of
    // -1 is border and -3 is fill. It is blended over the fill, which shows through a translucent
    // border.
    if (border_width > 0.0f && distance > -border_width)
        return Blend(fill, border_color);
    return fill;
}

}  // namespace

std::vector<uint8_t> UISpritePainter::Paint(int width, int height, const Shader& shader) {
    // The catalogue applies the same minimum when it computes the expected length, so a zero or
    // negative size still yields a matching buffer.
    width = std::max(1, width);
    height = std::max(1, height);
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    constexpr int kSamples = 4;
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel. For y they count
                    // down from the row's upper edge, so row 0 of an image 10 high starts at
                    // 9.875.
                    float x = static_cast<float>(col) + (static_cast<float>(sx) + 0.5f) / kSamples;
                    float y = static_cast<float>(height - row) - (static_cast<float>(sy) + 0.5f) / kSamples;
                    Color c = shader(x, y);
                    // Weighting by alpha keeps the black of transparent samples from darkening the
                    // edges. If 8 of 16 samples are opaque white, the pixel stays white (8 / 8)
                    // and its alpha becomes 8 / 16, stored as 128.
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            }
            size_t i = (static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(col)) * 4;
            float n = kSamples * kSamples;
            rgba[i + 0] = ToByte(a > 0 ? r / a : 0);
            rgba[i + 1] = ToByte(a > 0 ? g / a : 0);
            rgba[i + 2] = ToByte(a > 0 ? b / a : 0);
            rgba[i + 3] = ToByte(a / n);
        }
    }
    return rgba;
}

std::vector<uint8_t> UISpritePainter::RoundedRect(int width, int height, float radius, const Color& fill,
                                                  float border_width, const Color& border_color) {
    float hx = static_cast<float>(width) * 0.5f, hy = static_cast<float>(height) * 0.5f;
    // A radius above half the shorter side would make the inner rectangle negative, so it is
    // limited to that; the largest radius gives fully round ends.
    float r = std::clamp(radius, 0.0f, std::min(hx, hy));
    return Paint(width, height, [=](float x, float y) {
        return BorderedShape(RoundedRectDistance(x, y, hx, hy, hx, hy, r), fill, border_width, border_color);
    });
}

std::vector<uint8_t> UISpritePainter::Gradient(int width, int height, const Color& top, const Color& bottom,
                                               float radius) {
    float hx = static_cast<float>(width) * 0.5f, hy = static_cast<float>(height) * 0.5f;
    float r = std::clamp(radius, 0.0f, std::min(hx, hy));
    return Paint(width, height, [=](float x, float y) {
        if (RoundedRectDistance(x, y, hx, hy, hx, hy, r) > 0.0f)
            return Color{0, 0, 0, 0};
        // y counts from the bottom, so the mix starts at `bottom` for 0 and approaches `top` at
        // the full height.
        return Color::Lerp(bottom, top, y / std::max(1.0f, static_cast<float>(height)));
    });
}

std::vector<uint8_t> UISpritePainter::Circle(int diameter, const Color& fill, float border_width,
                                             const Color& border_color) {
    float r = static_cast<float>(diameter) * 0.5f;
    return Paint(diameter, diameter, [=](float x, float y) {
        float d = std::sqrt((x - r) * (x - r) + (y - r) * (y - r)) - r;
        return BorderedShape(d, fill, border_width, border_color);
    });
}

std::vector<uint8_t> UISpritePainter::Polygon(int width, int height, const std::vector<Vector2>& points,
                                              const Color& fill) {
    float w = static_cast<float>(width), h = static_cast<float>(height);
    return Paint(width, height, [=](float x, float y) {
        // Even-odd rule.
        bool inside = false;
        float px = x / w, py = y / h;
        // `j` trails `i` by one and starts at the last point, which brings in the edge that closes
        // the polygon.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vector2& a = points[i];
            const Vector2& b = points[j];
            // The first test holds only when the edge's ends lie on different sides of `py`, which
            // also rules out dividing by zero on a level edge. The second counts crossings to the
            // right: an edge from (0, 0) to (1, 1) at height 0.5 crosses at 0.5, so a point at
            // 0.25 toggles.
            if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside ? fill : Color{0, 0, 0, 0};
    });
}

std::vector<uint8_t> UISpritePainter::Checker(int size, int cell) {
    size = std::max(1, size);
    cell = std::max(1, cell);
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            // Adding the row and column cell numbers alternates the colours: with cells of 4, row
            // 5 and column 2 give 1 + 0, which is odd and so black.
            bool magenta = ((row / cell) + (col / cell)) % 2 == 0;
            size_t i = (static_cast<size_t>(row) * static_cast<size_t>(size) + static_cast<size_t>(col)) * 4;
            rgba[i + 0] = magenta ? 255 : 0;
            rgba[i + 1] = 0;
            rgba[i + 2] = magenta ? 255 : 0;
            rgba[i + 3] = 255;
        }
    }
    return rgba;
}

}  // namespace engine
