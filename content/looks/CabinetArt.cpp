/*
 * Paints the cabinet's textures in code and keeps one shared copy of each. The public functions
 * pass a key, a size and a paint function to a common cache, which creates a texture only for a
 * key it does not hold yet. The paint function fills a canvas with colour and, where there is
 * relief, height; the cache entry then takes either the colours or the normals from it. Colour and
 * normal pictures of a surface use the same painter, so their details line up.
 */
#include "content/looks/CabinetArt.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>

#include "content/looks/TextureCanvas.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIFont.h"

namespace content::looks {

using engine::Color;
using engine::Vector2;
using Canvas = TextureCanvas;

namespace {

/// A repeatable hash noise in 0..1 (no state, so the pictures are the same on every run).
float Hash(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

/// Smooth noise along x only, period `period` texels (brush streaks).
float Streak(int x, int y, float period) {
    // Blends the hashes of two neighbouring cells with a smoothstep weight. For x = 30 and period
    // 23, i = 1 and t = 0.30, so s = 0.22: 78% of cell 1 and 22% of cell 2. Rows share nothing,
    // which keeps the streaks one texel thin.
    const float fx = static_cast<float>(x) / period;
    const int i = static_cast<int>(std::floor(fx));
    const float t = fx - static_cast<float>(i);
    const float s = t * t * (3.0f - 2.0f * t);
    return Hash(i, y) * (1.0f - s) + Hash(i + 1, y) * s;
}

struct Cache {
    std::mutex guard;
    std::map<std::string, std::shared_ptr<engine::Texture>> textures;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

/// The shared texture of `key`, painted by `paint` (returning a canvas) when first drawn.
template <class Paint>
std::shared_ptr<engine::Texture> Cached(const std::string& key, int width, int height, bool normals,
                                        float strength, Paint paint) {
    // The key alone identifies a texture: a second call with the same key gets the first one,
    // whatever size or painter it passes. Width and height must match the canvas that `paint`
    // returns. The lock covers lookup and creation, so two threads asking for one key cannot
    // create it twice.
    Cache& cache = TheCache();
    std::lock_guard lock(cache.guard);
    auto& slot = cache.textures[key];
    if (!slot) {
        // The painter is captured by value, so it does not depend on this call's arguments still
        // being there when it runs.
        slot = engine::Texture::CreatePaintedAhead(
            width, height,
            [paint, normals, strength] {
                const Canvas c = paint();
                return normals ? c.NormalBytes(strength) : c.ColorBytes();
            },
            key);
        slot->mipmaps = true;
    }
    return slot;
}

constexpr int kBoardSize = 128;

Canvas PaintBoard() {
    Canvas c(kBoardSize, kBoardSize, Color{0.05f, 0.07f, 0.2f, 1});
    c.Fill(0, 0, kBoardSize, kBoardSize, [](int x, int y) {
        const float n = Hash(x, y) * 0.03f;
        return Color{0.05f + n, 0.065f + n, 0.19f + n * 2.0f, 1};
    });
    // Diamond grooves, a quarter metre apart, with a lighter inlay line.
    const float cell = kBoardSize / 4.0f;
    Canvas::Shape grooves = [cell](Vector2 p) {
        // Measures how far v lies from the middle of its cell; half a cell minus that is the
        // distance to the nearest groove line.
        auto line = [cell](float v) {
            const float m = std::fmod(v, cell);
            return std::fabs((m < 0 ? m + cell : m) - cell * 0.5f);
        };
        // The 1000 cells are whole periods, so they keep x - y positive without moving the lines.
        // Below, 0.7071 turns the diagonal sum into a true distance, and 0.8 is half the line's
        // width in texels: at x + y = 33 the result is 0.71 - 0.8 = -0.09, just inside a groove.
        const float d1 = line(p.x + p.y), d2 = line(p.x - p.y + 1000.0f * cell);
        return (cell * 0.5f - std::max(d1, d2)) * 0.7071f - 0.8f;
    };
    Canvas::Mask mask = c.Cover(grooves);
    c.Paint(mask, Color{0.16f, 0.2f, 0.45f, 1});
    // A negative height sinks the grooves; the blur gives them sloping sides for the normals to
    // pick up.
    c.Raise(c.Blur(mask, 1), -1.0f);
    return c;
}

constexpr int kBrushedSize = 128;

Canvas PaintBrushed() {
    constexpr int w = kBrushedSize, h = kBrushedSize;
    Canvas c(w, h);
    c.Fill(0, 0, w, h, [](int x, int y) {
        // Brightness stays between 0.55 and 0.73, so no channel clips. The y * 7 takes the fine
        // streaks from other hash rows than the coarse ones.
        const float v = 0.55f + 0.12f * Streak(x, y, 23.0f) + 0.06f * Streak(x, y * 7, 5.0f);
        return Color{v, v * 1.01f, v * 1.04f, 1};
    });
    c.Sculpt(0, 0, w, h, [](int x, int y) { return Streak(x, y, 17.0f) * 0.8f; });
    return c;
}

}  // namespace

std::shared_ptr<engine::Texture> CabinetArt::BoardColor() {
    return Cached("Board", kBoardSize, kBoardSize, false, 0.0f, PaintBoard);
}

std::shared_ptr<engine::Texture> CabinetArt::BoardNormals() {
    // A separate key, as the normals are a texture of their own; the strength is read only for
    // these.
    return Cached("Board normals", kBoardSize, kBoardSize, true, 0.8f, PaintBoard);
}

std::shared_ptr<engine::Texture> CabinetArt::BrushedMetal() {
    return Cached("Brushed metal", kBrushedSize, kBrushedSize, false, 0.0f, PaintBrushed);
}

std::shared_ptr<engine::Texture> CabinetArt::BrushedMetalNormals() {
    return Cached("Brushed metal normals", kBrushedSize, kBrushedSize, true, 0.5f, PaintBrushed);
}

std::shared_ptr<engine::Texture> CabinetArt::Marquee(const std::string& name) {
    constexpr int w = 512, h = 128;
    return Cached("Marquee " + name, w, h, false, 0.0f, [name] {
        Canvas c(w, h);
        // A warm glowing gradient, hotter in the middle.
        c.Fill(0, 0, w, h, [](int x, int y) {
            // The glow is 1 at the centre and falls to exp(-4) = 0.02 at the corners, where red
            // drops to about 0.56.
            const float fx = static_cast<float>(x) / w - 0.5f, fy = static_cast<float>(y) / h - 0.5f;
            const float glow = std::exp(-(fx * fx * 6.0f + fy * fy * 10.0f));
            return Color{0.55f + 0.45f * glow, 0.05f + 0.3f * glow, 0.25f + 0.1f * glow, 1};
        });
        // Bulbs along the top and bottom edges: a glow and a core each, all bulbs in one mask of each
        // (the covers do not overlap and the blurred glows meet only in their faintest edges, so one
        // paint of all looks as the paint of each in turn).
        Canvas::Mask glows(static_cast<size_t>(w) * h, 0.0f), cores(glows.size(), 0.0f);
        // Bulbs stand 512 / 24 = 21.3 texels apart, so discs of radius 7 stay clear of each other.
        // The boxes limit the work to each bulb's surroundings and must grow with the radii, or
        // the circles are cut off.
        for (int i = 0; i < 24; ++i) {
            const float x = (static_cast<float>(i) + 0.5f) * w / 24.0f;
            for (float y : {10.0f, h - 10.0f}) {
                const int cx = static_cast<int>(x), cy = static_cast<int>(y);
                c.CoverInto(glows, Canvas::Circle({x, y}, 7), cx - 9, cy - 9, cx + 10, cy + 10);
                c.CoverInto(cores, Canvas::Circle({x, y}, 3.5f), cx - 5, cy - 5, cx + 6, cy + 6);
            }
        }
        c.Paint(c.Blur(glows, 2), Color{1.0f, 0.85f, 0.45f, 1});
        c.Paint(cores, Color{1, 1, 0.9f, 1});
        auto font = engine::UIFont::Load(engine::UIFont::FontPath("DejaVuSans-Bold.ttf"));
        // Without the font the plate keeps its gradient and bulbs but has no name.
        if (font) {
            const std::u32string text = engine::UIFont::DecodeUtf8(name);
            Canvas::Mask letters = c.CoverText(*font, text, 84, {w * 0.5f, h * 0.5f});
            Canvas::Mask outline = c.Blur(letters, 3);
            // Tripling the blurred letters widens them into a firm border: 0.2 becomes 0.6, and
            // anything from a third up becomes 1. The letters must be painted after it, or the
            // outline would cover them.
            for (float& v : outline)
                v = std::min(1.0f, v * 3.0f);
            c.Paint(outline, Color{0.18f, 0.02f, 0.1f, 1});
            c.Paint(letters, Color{1.0f, 0.86f, 0.3f, 1});
            // A lighter top half of each letter, like a bevel catching the light.
            c.Fill(0, h / 2, w, h, [&c, &letters](int x, int y) {
                // Row 0 is the bottom, so this fill covers the upper half. The mask m leaves
                // pixels outside the letters as they are; inside, the gold's green goes from 0.86
                // to 0.895 and its blue from 0.3 to 0.545.
                Color col = c.ColorAt(x, y);
                const float m = letters[static_cast<size_t>(y) * w + static_cast<size_t>(x)];
                return Color{col.r, col.g + (1.0f - col.g) * 0.25f * m, col.b + (1.0f - col.b) * 0.35f * m,
                             1};
            });
        }
        return c;
    });
}

std::shared_ptr<engine::Texture> CabinetArt::Chevrons() {
    constexpr int w = 64, h = 64;
    return Cached("Chevrons", w, h, false, 0.0f, [] {
        Canvas c(w, h, Color{1, 1, 1, 0});
        // One chevron per tile, pointing down (toward v = 0).
        Canvas::Shape chevron = Canvas::Polygon({{8, 44}, {32, 22}, {56, 44}, {56, 32}, {32, 10}, {8, 32}});
        Canvas::Mask m = c.Cover(chevron);
        Canvas::Mask halo = c.Blur(m, 4);
        c.Fill(0, 0, w, h, [&](int x, int y) {
            const size_t i = static_cast<size_t>(y) * w + static_cast<size_t>(x);
            // Only alpha varies, so the material's colour decides the look; the halo alone reaches
            // at most 0.6, and the sum is capped at 1.
            return Color{1, 1, 1, std::min(1.0f, m[i] + halo[i] * 0.6f)};
        });
        return c;
    });
}

std::shared_ptr<engine::Texture> CabinetArt::Glow() {
    constexpr int s = 64;
    return Cached("Glow", s, s, false, 0.0f, [] {
        Canvas c(s, s, Color{1, 1, 1, 0});
        c.Fill(0, 0, s, s, [](int x, int y) {
            const float dx = (static_cast<float>(x) + 0.5f) / s * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / s * 2.0f - 1.0f;
            // Squared distance from the centre, with 1 at the edge. The test for r2 >= 1 matters
            // in the corners: there 1 - r2 is about -0.94, and squaring it would give a bright
            // 0.88.
            const float r2 = dx * dx + dy * dy;
            return Color{1, 1, 1, r2 >= 1.0f ? 0.0f : std::pow(1.0f - r2, 2.0f)};
        });
        return c;
    });
}

std::shared_ptr<engine::Texture> CabinetArt::LampSegment() {
    constexpr int w = 64, h = 32;
    return Cached("Lamp segment", w, h, false, 0.0f, [] {
        Canvas c(w, h, Color{0.25f, 0.25f, 0.25f, 1});
        // Plain greys leave the hue to the material. The highlight comes second and sits 4 texels
        // above the bar's centre.
        c.Paint(c.Blur(c.Cover(Canvas::RoundedBox({32, 16}, {28, 12}, 8)), 2), Color{0.85f, 0.85f, 0.85f, 1});
        c.Paint(c.Blur(c.Cover(Canvas::RoundedBox({32, 20}, {20, 4}, 4)), 2), Color{1, 1, 1, 1});
        return c;
    });
}

}  // namespace content::looks
