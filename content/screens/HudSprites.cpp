/*
 * Paints the interface's sprites from formulas instead of loading images. A glyph is a function
 * from a point to a colour; AddGlyph wraps it in a painter that maps pixels to the unit square,
 * and small geometry helpers decide whether the point lies in a shape. Where shapes overlap, the
 * first test that matches returns its colour, so the order of tests inside a glyph is its
 * layering, front to back. RegisterHudSprites is the way in: it runs the four groups once, and
 * they share the default catalogue.
 */
#include "content/screens/HudSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/UISpriteCatalogue.h"
#include "engine/ui/UISpritePainter.h"

namespace content {
namespace {

using engine::Color;

const Color kClear{0, 0, 0, 0};
const Color kCream{1.0f, 0.96f, 0.86f, 1.0f};
const Color kGold{1.0f, 0.78f, 0.16f, 1.0f};
const Color kGoldDark{0.72f, 0.45f, 0.05f, 1.0f};
const Color kRed{0.93f, 0.22f, 0.25f, 1.0f};
const Color kPink{0.98f, 0.56f, 0.70f, 1.0f};
const Color kGreen{0.30f, 0.90f, 0.45f, 1.0f};
const Color kBlue{0.40f, 0.72f, 1.0f, 1.0f};
const Color kViolet{0.70f, 0.45f, 1.0f, 1.0f};

constexpr float kPi = 3.14159265f;
constexpr int kIconSize = 64;

/// A glyph in the unit square centred at 0 (x right, y up, -1..1): the colour at a point, clear
/// outside the shape.
using Glyph = std::function<Color(float u, float v)>;

// The painter can run after this call has returned, so it owns the glyph and a copy of the size,
// and glyphs must not refer to locals of the function that registers them. Pixels are mapped by
// their distance from the middle: at size 64, half is 32 and x = 48 becomes (48 - 32) / 32 = 0.5.
void AddGlyph(const std::string& name, int size, Glyph glyph) {
    engine::UISpriteCatalogue::Default()->AddPainted(name, size, size, [size, glyph = std::move(glyph)] {
        const float half = static_cast<float>(size) * 0.5f;
        return engine::UISpritePainter::Paint(
            size, size, [&](float x, float y) { return glyph((x - half) / half, (y - half) / half); });
    });
}

bool InCircle(float u, float v, float cx, float cy, float r) {
    return (u - cx) * (u - cx) + (v - cy) * (v - cy) <= r * r;
}

bool InBox(float u, float v, float x0, float y0, float x1, float y1) {
    return u >= x0 && u <= x1 && v >= y0 && v <= y1;
}

// Pulls the point into the box shrunk by r and asks whether it moved by at most r, which leaves
// only the arc at a corner. With right edge 0.62, top 0.72 and r 0.14, the point (0.60, 0.70) is
// pulled to (0.48, 0.58), about 0.17 away, and falls outside. r may be at most half the shorter
// side, or the clamp bounds would cross.
bool InRoundBox(float u, float v, float x0, float y0, float x1, float y1, float r) {
    const float cx = std::clamp(u, x0 + r, x1 - r);
    const float cy = std::clamp(v, y0 + r, y1 - r);
    return InBox(u, v, x0, y0, x1, y1) && InCircle(u, v, cx, cy, r);
}

/// Distance from (u, v) to the segment a-b.
float SegmentDistance(float u, float v, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    // t is the nearest point's place along the segment, held to 0..1 so that strokes get round
    // ends. The two ends must differ, or this divides by zero. Callers compare the result with
    // half the stroke's width.
    const float t = std::clamp(((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    const float px = ax + t * dx - u, py = ay + t * dy - v;
    return std::sqrt(px * px + py * py);
}

// The outline's radius changes with the angle, from outer at the tips to inner at the notches.
// With five points a sector is 72 degrees: straight up gives angle 0 and a = 1, a tip; 36 degrees
// gives a = 0, a notch.
bool InStar(float u, float v, int points, float outer, float inner) {
    const float angle = std::atan2(v, u) - kPi * 0.5f;
    const float sector = 2.0f * kPi / static_cast<float>(points);
    float a = std::fmod(std::fabs(angle), sector);
    a = std::fabs(a - sector * 0.5f) / (sector * 0.5f);  // 1 at a tip, 0 between two tips
    const float r = inner + (outer - inner) * a;
    return u * u + v * v <= r * r;
}

/// Darker towards the bottom: the light falls from above on every glyph.
Color Shade(const Color& c, float v) {
    // 1.0 at the top edge, 0.91 in the middle and 0.82 at the bottom; alpha is passed through, so
    // shading leaves the shape as it is.
    const float k = 0.82f + 0.18f * (v + 1.0f) * 0.5f;
    return {c.r * k, c.g * k, c.b * k, c.a};
}

void RegisterButtonFaces() {
    engine::UISpriteCatalogue& atlas = *engine::UISpriteCatalogue::Default();
    // The round face of every HUD button: a deep violet disc with a gold rim and a light top.
    AddGlyph("button_hud", 96, [](float u, float v) {
        const float d = std::sqrt(u * u + v * v);
        if (d > 1.0f)
            return kClear;
        // Tested from the rim inwards, so each ring needs only its lower bound. At 96 pixels the
        // gold rim is about 6 pixels wide and the dark line inside it about 3.
        if (d > 0.88f)
            return Shade(kGold, v);
        if (d > 0.82f)
            return kGoldDark;
        const float t = (v + 1.0f) * 0.5f;
        return Color{0.16f + 0.22f * t, 0.10f + 0.12f * t, 0.34f + 0.30f * t, 1.0f};
    });
    // The counters' and the level bar's pill.
    atlas.AddRoundedRect("panel_hud", 96, 48, 22.0f, Color{0.07f, 0.05f, 0.16f, 0.88f}, 3.0f,
                         Color{1.0f, 0.86f, 0.45f, 1.0f});
    atlas.AddRoundedRect("panel_option", 96, 96, 26.0f, Color{0.12f, 0.09f, 0.26f, 0.96f}, 4.0f, kCream);
    // The red count badge on a button's corner.
    atlas.AddCircle("badge_red", 40, kRed, 3.0f, kCream);
    atlas.AddCircle("badge_green", 40, Color{0.16f, 0.70f, 0.30f, 1.0f}, 3.0f, kCream);
}

void RegisterFeatureIcons() {
    // Daily quests: a clipboard with a tick.
    AddGlyph("icon_quest", kIconSize, [](float u, float v) {
        // The tick is two strokes meeting at (-0.08, -0.30), tested first so that it lies over the
        // paper.
        if (SegmentDistance(u, v, -0.32f, -0.02f, -0.08f, -0.30f) < 0.1f ||
            SegmentDistance(u, v, -0.08f, -0.30f, 0.36f, 0.30f) < 0.1f)
            return kGreen;
        // The clip overlaps the top of the board, so it has to be tested before it.
        if (InRoundBox(u, v, -0.26f, 0.60f, 0.26f, 0.86f, 0.08f))
            return Shade(kGold, v);
        if (InRoundBox(u, v, -0.62f, -0.86f, 0.62f, 0.72f, 0.14f))
            return InRoundBox(u, v, -0.50f, -0.74f, 0.50f, 0.60f, 0.08f) ? kCream : Shade(kGoldDark, v);
        return kClear;
    });
    // Prizes: a gift box with a ribbon.
    AddGlyph("icon_prize", kIconSize, [](float u, float v) {
        const bool bow = InCircle(u, v, -0.22f, 0.62f, 0.2f) || InCircle(u, v, 0.22f, 0.62f, 0.2f);
        if (bow && !InCircle(u, v, -0.22f, 0.62f, 0.08f) && !InCircle(u, v, 0.22f, 0.62f, 0.08f))
            return Shade(kGold, v);
        if (InBox(u, v, -0.12f, -0.84f, 0.12f, 0.44f) && v < 0.46f && v > -0.84f &&
            (InBox(u, v, -0.72f, -0.84f, 0.72f, 0.44f)))
            return Shade(kGold, v);
        if (InBox(u, v, -0.80f, 0.14f, 0.80f, 0.44f))
            return Shade(kRed, v);
        if (InBox(u, v, -0.70f, -0.84f, 0.70f, 0.14f))
            return Shade(Color{0.80f, 0.16f, 0.22f, 1.0f}, v);
        return kClear;
    });
    // Badges: a medal on a ribbon.
    AddGlyph("icon_badge", kIconSize, [](float u, float v) {
        // Adding 0.26 moves the star's centre to the disc's, at v = -0.26. The medal comes before
        // the ribbons to cover their lower ends.
        if (InCircle(u, v, 0.0f, -0.26f, 0.56f))
            return InStar(u, v + 0.26f, 5, 0.4f, 0.18f) ? kCream : Shade(kGold, v);
        if ((SegmentDistance(u, v, -0.42f, 0.86f, -0.06f, 0.10f) < 0.17f) ||
            (SegmentDistance(u, v, 0.42f, 0.86f, 0.06f, 0.10f) < 0.17f))
            return u < 0 ? kBlue : kRed;
        return kClear;
    });
    // Machine themes: a painter's palette.
    AddGlyph("icon_theme", kIconSize, [](float u, float v) {
        const bool palette = InCircle(u, v, 0.0f, 0.0f, 0.86f) && !InCircle(u, v, 0.40f, -0.42f, 0.22f);
        if (!palette)
            return kClear;
        if (InCircle(u, v, -0.40f, 0.30f, 0.16f))
            return kRed;
        if (InCircle(u, v, 0.02f, 0.52f, 0.16f))
            return kGold;
        if (InCircle(u, v, 0.44f, 0.24f, 0.16f))
            return kBlue;
        if (InCircle(u, v, -0.42f, -0.20f, 0.16f))
            return kGreen;
        return Shade(Color{0.95f, 0.86f, 0.68f, 1.0f}, v);
    });
    // Piggy bank: a pink pig with a coin slot.
    AddGlyph("icon_piggy", kIconSize, [](float u, float v) {
        if (InBox(u, v, -0.18f, 0.42f, 0.18f, 0.52f))
            return Color{0.45f, 0.18f, 0.28f, 1.0f};
        // Scaling u by 0.86 stretches the circle into an ellipse that reaches about 0.72 to each
        // side but 0.62 up and down.
        const bool body = InCircle(u * 0.86f, v, -0.04f, -0.02f, 0.62f);
        const bool ear = InCircle(u, v, -0.30f, 0.58f, 0.18f);
        const bool snout = InRoundBox(u, v, 0.52f, -0.20f, 0.86f, 0.16f, 0.12f);
        const bool legs =
            InBox(u, v, -0.46f, -0.84f, -0.24f, -0.40f) || InBox(u, v, 0.14f, -0.84f, 0.36f, -0.40f);
        // The snout overlaps the body's right side, so it and its nostrils are decided before the
        // body.
        if (snout)
            return InCircle(u, v, 0.66f, -0.02f, 0.05f) || InCircle(u, v, 0.76f, -0.02f, 0.05f)
                       ? Color{0.55f, 0.22f, 0.32f, 1.0f}
                       : Shade(Color{1.0f, 0.70f, 0.80f, 1.0f}, v);
        if (InCircle(u, v, 0.26f, 0.22f, 0.07f) && body)
            return Color{0.20f, 0.08f, 0.12f, 1.0f};
        if (body || ear || legs)
            return Shade(kPink, v);
        return kClear;
    });
    // Slot machine: a seven.
    AddGlyph("icon_slot", kIconSize, [](float u, float v) {
        if (SegmentDistance(u, v, -0.48f, 0.62f, 0.48f, 0.62f) < 0.16f ||
            SegmentDistance(u, v, 0.48f, 0.62f, -0.10f, -0.78f) < 0.17f)
            return Shade(kRed, v);
        return kClear;
    });
    // Shop: a shopping bag.
    AddGlyph("icon_shop", kIconSize, [](float u, float v) {
        const float ring = std::sqrt(u * u + (v - 0.30f) * (v - 0.30f));
        // Only the upper half of the ring is kept, as the handle; it is tested first and so lies
        // in front of the bag's top edge at 0.34.
        if (v > 0.30f && ring > 0.26f && ring < 0.40f)
            return kCream;
        if (InRoundBox(u, v, -0.66f, -0.82f, 0.66f, 0.34f, 0.12f))
            return InCircle(u, v, 0.0f, -0.24f, 0.22f) ? Shade(kGold, v) : Shade(kGreen, v);
        return kClear;
    });
    // Settings: a gear.
    AddGlyph("icon_settings", kIconSize, [](float u, float v) {
        const float r = std::sqrt(u * u + v * v);
        // The cosine of eight times the angle peaks eight times per turn, giving eight teeth. The
        // threshold of 0.2 makes each about 20 degrees wide with gaps of about 25, and the radius
        // steps between 0.86 and 0.66.
        const float teeth = std::cos(std::atan2(v, u) * 8.0f) > 0.2f ? 0.86f : 0.66f;
        if (r < teeth && r > 0.28f)
            return Shade(Color{0.82f, 0.86f, 0.94f, 1.0f}, v);
        return kClear;
    });
    // Rate us: a star.
    AddGlyph("icon_rate", kIconSize, [](float u, float v) {
        // A five-pointed star reaches higher above its centre than below it, so it is lowered by
        // 0.06 and then spans about -0.80 to 0.86.
        return InStar(u, v + 0.06f, 5, 0.92f, 0.40f) ? Shade(kGold, v) : kClear;
    });
    // The option button: three bars; closing: a cross.
    AddGlyph("icon_menu", kIconSize, [](float u, float v) {
        for (float y : {0.42f, 0.0f, -0.42f})
            if (SegmentDistance(u, v, -0.52f, y, 0.52f, y) < 0.12f)
                return kCream;
        return kClear;
    });
    AddGlyph("icon_close", kIconSize, [](float u, float v) {
        if (SegmentDistance(u, v, -0.5f, -0.5f, 0.5f, 0.5f) < 0.13f ||
            SegmentDistance(u, v, -0.5f, 0.5f, 0.5f, -0.5f) < 0.13f)
            return kCream;
        return kClear;
    });
    // A padlock over a locked feature.
    AddGlyph("icon_lock", kIconSize, [](float u, float v) {
        const float ring = std::sqrt(u * u + (v - 0.18f) * (v - 0.18f));
        // The shackle goes down to 0.1, a little below the body's top at 0.16, so that no gap
        // shows between them.
        if (v > 0.1f && ring > 0.30f && ring < 0.46f)
            return Color{0.80f, 0.82f, 0.88f, 1.0f};
        if (InRoundBox(u, v, -0.56f, -0.82f, 0.56f, 0.16f, 0.1f))
            return InCircle(u, v, 0.0f, -0.32f, 0.12f) ? Color{0.2f, 0.16f, 0.3f, 1.0f} : Shade(kGold, v);
        return kClear;
    });
    // The VIP crown shown on the VIP button.
    AddGlyph("icon_crown", kIconSize, [](float u, float v) {
        if (InBox(u, v, -0.7f, -0.6f, 0.7f, -0.32f))
            return Shade(kGold, v);
        if (v > -0.34f && v < 0.5f) {
            const float tip = 0.5f - 0.84f * std::fabs(std::fmod(u + 0.7f, 0.7f) / 0.35f - 1.0f);
            if (std::fabs(u) < 0.7f && v < tip + 0.0f)
                return Shade(kGold, v);
        }
        for (float x : {-0.7f, 0.0f, 0.7f})
            if (InCircle(u, v, x, 0.58f, 0.12f))
                return kViolet;
        return kClear;
    });
}

/// The icons of the resources that fly to their counters besides coins, premium currency and XP.
void RegisterResourceIcons() {
    // Coin walls: a wall of bricks.
    AddGlyph("icon_wall", kIconSize, [](float u, float v) {
        if (!InBox(u, v, -0.84f, -0.70f, 0.84f, 0.70f))
            return kClear;
        // Rows are 0.35 high, and odd ones are shifted by half a brick of 0.56. At v = -0.2 the
        // row is floor(0.5 / 0.35) = 1, so it is shifted; there u = -0.54 gives bx = 0.58 mod 0.56
        // = 0.02, under 0.06, which is mortar. The box test above keeps the fmod operands from
        // going negative.
        const int row = static_cast<int>(std::floor((v + 0.70f) / 0.35f));
        const float shift = (row % 2) ? 0.28f : 0.0f;
        const float bx = std::fmod(u + 0.84f + shift, 0.56f);
        const float by = std::fmod(v + 0.70f, 0.35f);
        if (bx < 0.06f || by < 0.06f)
            return Color{0.32f, 0.20f, 0.16f, 1.0f};
        return Shade(Color{0.86f, 0.42f, 0.28f, 1.0f}, v);
    });
    // Coin showers: an umbrella of coins (three falling coins under a cloud).
    AddGlyph("icon_shower", kIconSize, [](float u, float v) {
        if (InCircle(u, v, -0.30f, 0.44f, 0.30f) || InCircle(u, v, 0.20f, 0.52f, 0.36f) ||
            InBox(u, v, -0.56f, 0.20f, 0.56f, 0.44f))
            return Shade(Color{0.80f, 0.90f, 1.0f, 1.0f}, v);
        // The middle coin hangs 0.2 lower than its neighbours. Comparing x with 0.0f is exact
        // here, because x comes straight from the list.
        for (float x : {-0.46f, 0.0f, 0.46f})
            if (InCircle(u, v, x, -0.40f + (x == 0.0f ? -0.2f : 0.0f), 0.2f))
                return Shade(kGold, v);
        return kClear;
    });
    // Giant coins: a big coin with a star ring.
    AddGlyph("icon_giant", kIconSize, [](float u, float v) {
        const float r = std::sqrt(u * u + v * v);
        if (r > 0.92f)
            return kClear;
        if (r > 0.78f)
            return Shade(kGoldDark, v);
        return InStar(u, v, 5, 0.56f, 0.26f) ? Shade(Color{1.0f, 0.94f, 0.6f, 1.0f}, v) : Shade(kGold, v);
    });
    // Wheel spins: a wheel with coloured segments.
    AddGlyph("icon_spin", kIconSize, [](float u, float v) {
        const float r = std::sqrt(u * u + v * v);
        if (r > 0.9f)
            return kClear;
        if (r > 0.78f || r < 0.16f)
            return Shade(kGold, v);
        // Eight segments of 45 degrees, numbered anticlockwise from the left; % 4 runs through the
        // four colours twice, so opposite segments match. It also keeps the index in range at an
        // angle of exactly pi, where the division gives 8.
        const int segment = static_cast<int>(std::floor((std::atan2(v, u) + kPi) / (kPi / 4.0f))) % 4;
        const Color colours[4] = {kRed, kBlue, kGreen, kViolet};
        return Shade(colours[segment], v);
    });
    // Dash points: a lightning bolt.
    AddGlyph("icon_dash", kIconSize, [](float u, float v) {
        const bool bolt = SegmentDistance(u, v, 0.30f, 0.86f, -0.24f, 0.0f) < 0.16f ||
                          SegmentDistance(u, v, -0.24f, 0.0f, 0.24f, 0.0f) < 0.16f ||
                          SegmentDistance(u, v, 0.24f, 0.0f, -0.30f, -0.86f) < 0.16f;
        return bolt ? Shade(Color{1.0f, 0.86f, 0.2f, 1.0f}, v) : kClear;
    });
}

/// The burst behind a counter when a gain lands, and the sparkle a fly-off trails.
void RegisterBursts() {
    AddGlyph("fx_burst", 96, [](float u, float v) {
        const float r = std::sqrt(u * u + v * v);
        if (r > 1.0f)
            return kClear;
        // The absolute cosine of six times the angle peaks twelve times per turn, and the eighth
        // power narrows the peaks to thin rays.
        const float rays = std::pow(std::fabs(std::cos(std::atan2(v, u) * 6.0f)), 8.0f);
        // The rays fade out at r = 1 / 1.05, about 0.95, just inside the edge. At the centre the
        // sum can reach 0.8 + 1 = 1.8, hence the cap at 1 below.
        const float glow = std::max(0.0f, 1.0f - r) * 0.8f + rays * std::max(0.0f, 1.0f - r * 1.05f);
        return Color{1.0f, 0.92f, 0.55f, std::min(1.0f, glow)};
    });
    AddGlyph("fx_sparkle", 48, [](float u, float v) {
        const float r = std::sqrt(u * u + v * v);
        // Two crossing arms, each reaching 1/6 to either side of its axis, about 4 pixels at this
        // size, and fading towards its tips.
        const float cross = std::max(std::max(0.0f, 1.0f - std::fabs(u) * 6.0f) * (1.0f - std::fabs(v)),
                                     std::max(0.0f, 1.0f - std::fabs(v) * 6.0f) * (1.0f - std::fabs(u)));
        const float a = std::min(1.0f, cross + std::max(0.0f, 0.6f - r) * 1.2f);
        return Color{1.0f, 0.98f, 0.85f, a};
    });
}

}  // namespace

void RegisterHudSprites() {
    engine::UISpriteCatalogue& atlas = *engine::UISpriteCatalogue::Default();
    // One name stands for the whole set: RegisterButtonFaces adds it before anything else, so
    // finding it means the groups have been run. Registering that name elsewhere beforehand would
    // leave out every sprite here.
    if (atlas.Find("button_hud"))
        return;
    RegisterButtonFaces();
    RegisterFeatureIcons();
    RegisterResourceIcons();
    RegisterBursts();
}

}  // namespace content
