/*
 * Paints the quest sprites from formulas and registers them by name in the default sprite
 * catalogue. Panels, bars and polygons use the catalogue's ready shapes; the other pictures are
 * functions that give a colour for each point, and Icon wraps such a function so that it can run
 * later. Within a function the first test that matches decides the colour, so the order of the
 * tests is the layering, front to back.
 */
#include "content/screens/QuestSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/screens/ScreenKit.h"
#include "engine/core/Math.h"
#include "engine/ui/UISpriteCatalogue.h"
#include "engine/ui/UISpritePainter.h"

namespace content {
namespace {

using engine::Color;
using engine::Vector2;
using screenkit::Star;

constexpr int kIcon = 72;

const Color kClear{0, 0, 0, 0};
const Color kGold{1.0f, 0.78f, 0.16f, 1.0f};
const Color kGoldDark{0.72f, 0.45f, 0.05f, 1.0f};
const Color kCream{1.0f, 0.96f, 0.86f, 1.0f};
const Color kInk{0.14f, 0.10f, 0.22f, 1.0f};

/// Coordinates of an icon centred on (0, 0), one unit from the centre to an edge, y up.
using Shape = std::function<Color(float u, float v)>;

/// Painted when first drawn (most quest icons show only on the quest page).
void Icon(const std::string& name, Shape shape) {
    // The shape is moved into the stored painter because that runs after Icon has returned; a
    // reference to the parameter would dangle. The inner function maps pixels to units: with a
    // half of 36, x = 54 becomes (54 - 36) / 36 = 0.5.
    engine::UISpriteCatalogue::Default()->AddPainted(name, kIcon, kIcon, [shape = std::move(shape)] {
        const float half = static_cast<float>(kIcon) * 0.5f;
        return engine::UISpritePainter::Paint(
            kIcon, kIcon, [&](float x, float y) { return shape((x - half) / half, (y - half) / half); });
    });
}

float Length(float u, float v) {
    return std::sqrt(u * u + v * v);
}

/// A coin of radius `r` at (cx, cy): a rim and a lighter face.
std::optional<Color> Coin(float u, float v, float cx, float cy, float r) {
    const float d = Length(u - cx, v - cy);
    if (d > r)
        return std::nullopt;
    // The rim takes the outer 22 percent: for r = 0.85 it begins at 0.663. An empty result above
    // lets the caller try what lies behind the coin.
    return d > r * 0.78f ? kGoldDark : kGold;
}

Color Shaking(float u, float v, const Color& waves) {
    // A machine between two pairs of wave arcs.
    if (std::fabs(u) < 0.34f && std::fabs(v) < 0.6f)
        return std::fabs(u) > 0.26f || std::fabs(v) > 0.52f ? kCream : Color{0.85f, 0.20f, 0.22f, 1.0f};
    // The added 0.12 puts the arcs at radii 0.62 and 0.84, each 0.12 thick. The limit on v cuts
    // the rings down to side arcs, and the one on u keeps them off the machine, which ends at
    // 0.34.
    for (float r : {0.5f, 0.72f}) {
        const float d = Length(u, v);
        if (std::fabs(d - r - 0.12f) < 0.06f && std::fabs(v) < 0.45f && std::fabs(u) > 0.38f)
            return waves;
    }
    return kClear;
}

// Body first, then a slightly wider lid that starts at exactly the height where the body stops, so
// no gap shows. The bow is one circle test mirrored by fabs(u).
Color GiftBox(float u, float v, const Color& box) {
    if (std::fabs(u) < 0.8f && v < 0.35f && v > -0.8f)
        return std::fabs(u) < 0.12f ? kGold : box;
    if (std::fabs(u) < 0.9f && v >= 0.35f && v < 0.6f)
        return std::fabs(u) < 0.12f ? kGold : box;
    // The bow.
    if (v >= 0.6f && Length(std::fabs(u) - 0.25f, v - 0.75f) < 0.2f)
        return kGold;
    return kClear;
}

}  // namespace

void RegisterQuestSprites() {
    engine::UISpriteCatalogue& atlas = *engine::UISpriteCatalogue::Default();
    // This is the first name registered below, so finding it means the whole set is there. Keep
    // the two names the same.
    if (atlas.Find("panel_quest"))
        return;
    // Rows, bars and the claimed cover.
    atlas.AddRoundedRect("panel_quest", 96, 64, 16.0f, Color{0.18f, 0.15f, 0.34f, 0.96f}, 3.0f,
                         Color{0.55f, 0.50f, 0.85f, 1.0f});
    atlas.AddRoundedRect("panel_quest_advance", 96, 64, 16.0f, Color{0.30f, 0.16f, 0.30f, 0.96f}, 3.0f,
                         kGold);
    atlas.AddRoundedRect("panel_quest_claimed", 32, 32, 12.0f, Color{0.02f, 0.02f, 0.05f, 0.62f});
    atlas.AddGradient("D_jiDu", 64, 24, Color{0.55f, 0.95f, 0.45f, 1.0f}, Color{0.15f, 0.62f, 0.20f, 1.0f},
                      11.0f);
    atlas.AddGradient("D_jiDu01", 64, 24, Color{1.0f, 0.86f, 0.35f, 1.0f}, Color{0.85f, 0.45f, 0.05f, 1.0f},
                      11.0f);
    atlas.AddGradient("dash_fill", 64, 28, Color{0.50f, 0.85f, 1.0f, 1.0f}, Color{0.20f, 0.35f, 0.95f, 1.0f},
                      12.0f);
    atlas.AddRoundedRect("badge_count", 40, 40, 19.0f, Color{0.92f, 0.20f, 0.22f, 1.0f}, 3.0f, kCream);
    Icon("glow", [](float u, float v) {
        const float d = Length(u, v);
        // The alpha falls evenly from 0.9 at the centre through 0.45 halfway to 0 at the rim, so
        // the glow has no hard edge.
        return d > 1.0f ? kClear : Color{1.0f, 0.88f, 0.35f, 0.9f * (1.0f - d)};
    });
    // A chest, closed and opened: the rows, the dash stages and the pop-out show it.
    engine::UISpriteCatalogue::Default()->AddPainted("quest_chest", 96, 80, [] {
        return engine::UISpritePainter::Paint(96, 80, [](float x, float y) {
            const float u = (x - 48.0f) / 48.0f, v = (y - 40.0f) / 40.0f;
            if (std::fabs(u) > 0.92f || v < -0.9f || v > 0.85f)
                return kClear;
            const bool lid = v > 0.15f;
            // Rounds the lid: in the middle it reaches up to about v = 0.83, but at the sides, u =
            // 0.92, only to about 0.46.
            if (lid && Length(u * 0.92f, (v - 0.15f) * 1.4f) > 0.95f)
                return kClear;
            const bool band = std::fabs(u) > 0.78f || std::fabs(u) < 0.08f || std::fabs(v - 0.15f) < 0.07f;
            const bool lock = std::fabs(u) < 0.14f && std::fabs(v - 0.02f) < 0.16f;
            // Tested before the bands, since the middle band runs through the lock and would paint
            // over it.
            if (lock)
                return kCream;
            if (band)
                return kGold;
            return lid ? Color{0.70f, 0.36f, 0.14f, 1.0f} : Color{0.55f, 0.27f, 0.10f, 1.0f};
        });
    });
    // The quest kinds' icons.
    Icon("bx_coin", [](float u, float v) { return Coin(u, v, 0, 0, 0.85f).value_or(kClear); });
    Icon("bx_giantCoin", [](float u, float v) {
        if (auto c = Coin(u, v, 0.1f, 0.1f, 0.85f))
            return Length(u - 0.1f, v - 0.1f) < 0.3f ? kGoldDark : *c;
        return Coin(u, v, -0.6f, -0.6f, 0.3f).value_or(kClear);
    });
    Icon("daily_coin attack", [](float u, float v) {
        // The first coin that matches wins, so the two lower coins lie in front and the upper one
        // behind them.
        for (const Vector2 c : {Vector2{-0.4f, -0.35f}, Vector2{0.4f, -0.35f}, Vector2{0.0f, 0.35f}})
            if (auto coin = Coin(u, v, c.x, c.y, 0.45f))
                return *coin;
        return kClear;
    });
    Icon("bx_shower", [](float u, float v) {
        for (const Vector2 c : {Vector2{-0.5f, 0.5f}, Vector2{0.1f, 0.6f}, Vector2{0.6f, 0.2f},
                                Vector2{-0.2f, -0.1f}, Vector2{0.35f, -0.5f}, Vector2{-0.55f, -0.6f}})
            if (auto coin = Coin(u, v, c.x, c.y, 0.26f))
                return *coin;
        return kClear;
    });
    Icon("bx_coinWalls", [](float u, float v) {
        if (std::fabs(u) > 0.85f || std::fabs(v) > 0.7f)
            return kClear;
        // Rows are 0.35 high, counted from the bottom edge at -0.7. Odd rows are shifted by 0.2,
        // half of a 0.4 brick, so the joints alternate.
        const int row = static_cast<int>(std::floor((v + 0.7f) / 0.35f));
        const float shifted = u + (row % 2 == 0 ? 0.0f : 0.2f);
        // std::fmod keeps the sign of its first argument. Without the added 2.0 a negative u would
        // give a negative remainder, pass the test and turn the left half into solid mortar.
        const bool mortar = std::fmod(v + 0.7f, 0.35f) < 0.06f || std::fmod(shifted + 2.0f, 0.4f) < 0.06f;
        return mortar ? kCream : Color{0.80f, 0.32f, 0.22f, 1.0f};
    });
    Icon("daily_shake", [](float u, float v) { return Shaking(u, v, kCream); });
    Icon("daily_shake_max", [](float u, float v) { return Shaking(u, v, Color{1.0f, 0.45f, 0.2f, 1.0f}); });
    Icon("daily_time", [](float u, float v) {
        const float d = Length(u, v);
        if (d > 0.85f)
            return kClear;
        if (d > 0.72f)
            return Color{0.30f, 0.55f, 0.95f, 1.0f};
        const bool minute = std::fabs(u) < 0.07f && v > -0.05f && v < 0.6f;
        const bool hour = std::fabs(v) < 0.07f && u > -0.05f && u < 0.42f;
        return minute || hour ? kInk : kCream;
    });
    atlas.AddPolygon("bx_level", kIcon, kIcon, Star(5, 0.48f), Color{0.45f, 0.80f, 1.0f, 1.0f});
    // Polygon points run from 0 to 1 across the sprite, unlike the -1 to 1 of the Icon shapes.
    atlas.AddPolygon(
        "bx_cash", kIcon, kIcon,
        {{0.5f, 1.0f}, {0.92f, 0.62f}, {0.5f, 0.0f}, {0.08f, 0.62f}, {0.25f, 0.92f}, {0.75f, 0.92f}},
        Color{0.30f, 0.95f, 0.55f, 1.0f});
    // The same outline as the two dash icons below, told apart by colour alone; a change to the
    // shape belongs in both lists.
    atlas.AddPolygon(
        "daily_daoJu", kIcon, kIcon,
        {{0.62f, 1.0f}, {0.22f, 0.45f}, {0.48f, 0.45f}, {0.36f, 0.0f}, {0.80f, 0.58f}, {0.54f, 0.58f}},
        Color{0.80f, 0.50f, 1.0f, 1.0f});
    // The dash points (the page's track and the chest rewards), VIP points and upgrade points.
    for (const char* name : {"bx_dash", "icon_dash"})
        atlas.AddPolygon(
            name, kIcon, kIcon,
            {{0.62f, 1.0f}, {0.22f, 0.45f}, {0.48f, 0.45f}, {0.36f, 0.0f}, {0.80f, 0.58f}, {0.54f, 0.58f}},
            Color{0.35f, 0.75f, 1.0f, 1.0f});
    atlas.AddPolygon("bx_VIP", kIcon, kIcon, Star(6, 0.6f), Color{0.80f, 0.45f, 1.0f, 1.0f});
    atlas.AddPolygon("jiNeng", kIcon, kIcon, Star(4, 0.4f), Color{0.45f, 0.95f, 0.75f, 1.0f});
    Icon("daily_prizes", [](float u, float v) { return GiftBox(u, v, Color{0.90f, 0.25f, 0.35f, 1.0f}); });
    Icon("daily_prizes01", [](float u, float v) { return GiftBox(u, v, Color{0.55f, 0.30f, 0.95f, 1.0f}); });
    Icon("daily_q", [](float u, float v) {
        if (std::fabs(u) > 0.75f || std::fabs(v) > 0.75f)
            return kClear;
        // The hook is a ring around (0, 0.2) with its lower left quarter left out; the stem begins
        // inside the ring's lowest part, so the two join.
        const bool mark = Length(u, v - 0.2f) < 0.36f && Length(u, v - 0.2f) > 0.2f && !(u < 0 && v < 0.2f);
        const bool dot = Length(u, v + 0.5f) < 0.1f;
        const bool stem = std::fabs(u) < 0.08f && v < 0.0f && v > -0.3f;
        return mark || dot || stem ? kCream : Color{0.55f, 0.30f, 0.85f, 1.0f};
    });
    Icon("w_AD", [](float u, float v) {
        if (std::fabs(u) > 0.85f || std::fabs(v) > 0.6f)
            return kClear;
        const bool play = u > -0.25f && u < 0.35f && std::fabs(v) < (0.35f - u) * 0.75f;
        return play ? kCream : Color{0.25f, 0.60f, 0.95f, 1.0f};
    });
    Icon("slot_7_icon", [](float u, float v) {
        const float d = Length(u, v);
        if (d > 0.85f)
            return kClear;
        const bool top = v > 0.35f && v < 0.55f && std::fabs(u) < 0.4f;
        // The stroke slants along u = 0.45v + 0.05, from about 0.25 at the top to -0.2 at the
        // foot. It starts at 0.45, inside the top bar, so no gap opens between them.
        const bool stroke = v <= 0.45f && v > -0.55f && std::fabs(u - (v * 0.45f + 0.05f)) < 0.11f;
        return top || stroke ? kCream : Color{0.90f, 0.20f, 0.25f, 1.0f};
    });
    Icon("daily_character", [](float u, float v) {
        if (Length(u, v - 0.35f) < 0.32f)
            return Color{1.0f, 0.85f, 0.65f, 1.0f};
        // The shoulders are the top of a circle centred on the lower cut. They peak at -0.05 while
        // the head ends at 0.03, which leaves a thin clear neck.
        if (v < 0.0f && v > -0.85f && Length(u, v + 0.85f) < 0.8f)
            return Color{0.30f, 0.60f, 0.95f, 1.0f};
        return kClear;
    });
}

}  // namespace content
