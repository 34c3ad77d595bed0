#include "content/screens/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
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

const Color kBorder{1.0f, 0.96f, 0.86f, 1.0f};
const Color kPanel{0.12f, 0.10f, 0.24f, 0.96f};
const Color kGold{1.0f, 0.78f, 0.16f, 1.0f};
const Color kGoldDark{0.72f, 0.45f, 0.05f, 1.0f};

std::vector<Vector2> Diamond() {
    return {{0.5f, 1.0f}, {0.92f, 0.62f}, {0.5f, 0.0f}, {0.08f, 0.62f}, {0.25f, 0.92f}, {0.75f, 0.92f}};
}

// The VIP badge colours, from bronze for "vip_0" to a deep violet for "vip_8" (the table's icons run
// from "vip_1" to "vip_8"; "vip_0" is the scene's placeholder before the first refresh).
const Color kVipColours[9] = {
    {0.72f, 0.50f, 0.32f, 1.0f}, {0.75f, 0.77f, 0.82f, 1.0f}, {1.0f, 0.80f, 0.25f, 1.0f},
    {0.35f, 0.85f, 0.55f, 1.0f}, {0.30f, 0.70f, 1.0f, 1.0f},  {0.95f, 0.40f, 0.40f, 1.0f},
    {0.98f, 0.45f, 0.85f, 1.0f}, {0.70f, 0.45f, 1.0f, 1.0f},  {0.50f, 0.30f, 0.95f, 1.0f},
};

// The close button: a red disc with a light rim and a white cross.
std::vector<uint8_t> CloseButton(int diameter) {
    const float r = static_cast<float>(diameter) * 0.5f;
    const Color fill{0.92f, 0.26f, 0.26f, 1.0f};
    return engine::UISpritePainter::Paint(diameter, diameter, [=](float x, float y) {
        const float dx = x - r, dy = y - r;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d > r)
            return Color{0, 0, 0, 0};
        if (d > r - 4.0f)
            return kBorder;
        // Distance to the nearer diagonal, within the cross's arms.
        const float arm = std::min(std::fabs(dx - dy), std::fabs(dx + dy)) / std::sqrt(2.0f);
        const bool cross = arm < r * 0.11f && std::max(std::fabs(dx), std::fabs(dy)) < r * 0.42f;
        return cross ? Color::white() : fill;
    });
}

}  // namespace

void RegisterSprites() {
    engine::UISpriteCatalogue& atlas = *engine::UISpriteCatalogue::Default();
    if (atlas.Find("panel_window"))
        return;
    // Panels and buttons (nine-sliced by their rounded corners).
    atlas.AddRoundedRect("panel_window", 96, 96, 24.0f, kPanel, 4.0f, kBorder);
    atlas.AddRoundedRect("panel_speech", 64, 64, 18.0f, Color{1.0f, 0.98f, 0.93f, 1.0f}, 3.0f, kGoldDark);
    // The level-up dialog stretches its two backgrounds to a tall window: drawn near that shape, with
    // small corners, so stretching keeps them round.
    atlas.AddRoundedRect("panel_levelup", 150, 160, 10.0f, kPanel, 2.0f, kBorder);
    atlas.AddRoundedRect("panel_levelup_band", 130, 80, 8.0f, Color{0.26f, 0.20f, 0.45f, 0.95f});
    atlas.AddRoundedRect("panel_mask", 16, 16, 0.0f, Color{0.0f, 0.0f, 0.0f, 0.55f});
    atlas.AddGradient("button_collect", 96, 64, Color{0.45f, 0.92f, 0.35f, 1.0f},
                      Color{0.12f, 0.62f, 0.18f, 1.0f}, 20.0f);
    atlas.AddGradient("button_green", 96, 64, Color{0.45f, 0.92f, 0.35f, 1.0f},
                      Color{0.12f, 0.62f, 0.18f, 1.0f}, 20.0f);
    atlas.AddGradient("button_blue", 96, 64, Color{0.45f, 0.75f, 1.0f, 1.0f},
                      Color{0.15f, 0.40f, 0.85f, 1.0f}, 20.0f);
    // The counters of the level page are buttons that open the shop.
    atlas.AddRoundedRect("button_PrimaryCurrency", 96, 48, 22.0f, Color{0.20f, 0.14f, 0.05f, 0.9f}, 3.0f,
                         kGold);
    atlas.AddRoundedRect("button_PremiumCurrency", 96, 48, 22.0f, Color{0.05f, 0.18f, 0.10f, 0.9f}, 3.0f,
                         Color{0.30f, 0.95f, 0.55f, 1.0f});
    atlas.AddImage("button_close", 64, 64, CloseButton(64));
    atlas.AddCircle("button_back", 64, Color{0.30f, 0.40f, 0.85f, 1.0f}, 4.0f, kBorder);
    // Bars and dots.
    atlas.AddRoundedRect("progress_background", 64, 24, 11.0f, Color{0.07f, 0.06f, 0.14f, 0.9f}, 2.0f,
                         kBorder);
    atlas.AddGradient("progress_fill", 64, 24, Color{0.55f, 0.95f, 1.0f, 1.0f},
                      Color{0.15f, 0.55f, 0.95f, 1.0f}, 11.0f);
    atlas.AddCircle("page_dot", 16, Color{1.0f, 1.0f, 1.0f, 0.35f});
    atlas.AddCircle("page_dot_on", 20, kGold, 2.0f, kBorder);
    // Resource and level icons.
    atlas.AddCircle("icon_coin", 64, kGold, 6.0f, kGoldDark);
    atlas.AddRoundedRect("icon_chest", 64, 52, 8.0f, Color{0.55f, 0.30f, 0.12f, 1.0f}, 5.0f, kGold);
    atlas.AddPolygon("icon_cash", 64, 64, Diamond(), Color{0.30f, 0.95f, 0.55f, 1.0f});
    atlas.AddPolygon("icon_vippoint", 64, 64, Diamond(), Color{0.80f, 0.45f, 1.0f, 1.0f});
    atlas.AddPolygon("icon_xp", 64, 64, Star(5, 0.45f), Color{0.45f, 0.80f, 1.0f, 1.0f});
    atlas.AddPolygon("icon_level", 96, 96, Star(5, 0.5f), kGold);
    atlas.AddGradient("title_level", 128, 48, Color{0.95f, 0.45f, 0.85f, 1.0f},
                      Color{0.55f, 0.18f, 0.62f, 1.0f}, 18.0f);
    atlas.AddRoundedRect("texture_background", 32, 32, 0.0f, Color{0.05f, 0.04f, 0.12f, 0.92f});
    atlas.AddRoundedRect("texture_cover", 32, 32, 0.0f, Color{0.05f, 0.04f, 0.12f, 1.0f});
    // The VIP badges: "vip_0" .. "vip_8".
    for (int level = 0; level < 9; ++level)
        atlas.AddCircle("vip_" + std::to_string(level), 64, kVipColours[level], 5.0f, kBorder);
}

}  // namespace content
