#include "content/looks/CoinArt.h"

#include <array>
#include <cmath>
#include <mutex>
#include <optional>
#include <string>

#include "content/looks/CoinModel.h"
#include "content/looks/TextureCanvas.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIFont.h"

namespace content::looks {

using engine::Color;
using engine::Vector2;
using Canvas = TextureCanvas;

struct CoinArt::Painted {
    std::shared_ptr<engine::Texture> color;
    std::shared_ptr<engine::Texture> normal;
};

namespace {

constexpr Color kGold{1.0f, 0.84f, 0.3f, 1};
constexpr Color kGoldDeep{0.96f, 0.72f, 0.16f, 1};
constexpr Color kGoldBright{1.0f, 0.93f, 0.55f, 1};
constexpr Color kSilver{0.84f, 0.87f, 0.93f, 1};
constexpr Color kBronze{0.8f, 0.5f, 0.28f, 1};
constexpr Color kWhite{0.98f, 0.97f, 0.93f, 1};

/// A special coin: gold border, enamel field of its hue, a light symbol.
CoinArt::Palette Enamel(Color field, Color symbol = kWhite, Color metal = kGold) {
    return {metal, field, symbol, 0.45f, 1.2f, 30.0f, 0.3f};
}

const std::array<CoinArt::Palette, kCoinLookCount>& Palettes() {
    static const std::array<CoinArt::Palette, kCoinLookCount> palettes = {{
        {kGold, kGoldDeep, kGoldBright, 0.6f, 1.6f, 50.0f, 0.55f},                              // Gold
        {kSilver, {0.74f, 0.77f, 0.84f, 1}, {0.97f, 0.98f, 1.0f, 1}, 0.6f, 1.8f, 90.0f, 0.6f},  // Silver
        {kGold, {0.9f, 0.55f, 0.08f, 1}, kGoldBright, 0.6f, 1.6f, 50.0f, 0.55f},                // Giant
        Enamel({0.82f, 0.08f, 0.1f, 1}),                                                        // Red
        Enamel({0.1f, 0.3f, 0.9f, 1}),                                                          // Blue
        Enamel({0.15f, 0.7f, 0.2f, 1}),                                                         // XP
        Enamel({0.95f, 0.35f, 0.65f, 1}, kGoldBright),                                          // Gift
        Enamel({0.95f, 0.45f, 0.1f, 1}),                                                        // Wall
        Enamel({0.3f, 0.7f, 0.98f, 1}),                                                         // Shower
        Enamel({1.0f, 0.62f, 0.0f, 1}, {0.35f, 0.12f, 0.0f, 1}),                                // GiantSkill
        Enamel({0.55f, 0.2f, 0.85f, 1}),                                                        // Box
        Enamel({0.7f, 0.02f, 0.15f, 1}, kGoldBright),                                           // Jackpot
        Enamel({0.05f, 0.6f, 0.4f, 1}),                                                         // Cash
        Enamel({0.25f, 0.45f, 0.95f, 1}, kWhite, kSilver),                                      // SilverBurst
        Enamel({0.6f, 0.9f, 0.1f, 1}, {0.1f, 0.25f, 0.0f, 1}),                                  // Speed
        Enamel({0.3f, 0.2f, 0.7f, 1}),                                                          // MegaPush
        Enamel({0.45f, 0.25f, 0.12f, 1}, kGoldBright, kBronze),                                 // Tower
        Enamel({0.85f, 0.1f, 0.6f, 1}, kGoldBright),                                            // BonusTime
        Enamel({0.0f, 0.55f, 0.55f, 1}, kGoldBright),                                           // MoreKeys
        Enamel({0.3f, 0.05f, 0.45f, 1}, kGoldBright),                                           // RareKey
        Enamel({0.9f, 0.15f, 0.05f, 1}),                                                        // ShakeBoost
        Enamel({0.35f, 0.4f, 0.47f, 1}),                                                        // Special
    }};
    return palettes;
}

constexpr float kCentre = CoinModel::kTextureWidth * 0.5f;
constexpr float kFaceRadius = CoinModel::kTextureWidth * 0.5f;  // texels from the centre to the edge

/// The wrapped present: a box with a crossing ribbon and a bow.
Canvas::Mask GiftMask(const Canvas& c, Canvas::Mask* ribbon) {
    const Vector2 centre{kCentre, kCentre - 8};
    auto box = Canvas::RoundedBox(centre, {44, 38}, 6);
    auto bow = Canvas::Union(Canvas::Circle({centre.x - 16, centre.y + 50}, 14),
                             Canvas::Circle({centre.x + 16, centre.y + 50}, 14));
    auto band = Canvas::Union(Canvas::RoundedBox(centre, {8, 38}, 1), Canvas::RoundedBox(centre, {44, 7}, 1));
    if (ribbon)
        *ribbon = c.Cover(Canvas::Union(band, bow));
    return c.Cover(Canvas::Union(box, bow));
}

/// A wall of three courses of bricks.
Canvas::Mask WallMask(const Canvas& c) {
    Canvas::Shape wall = [](Vector2) { return 1e6f; };
    const float brick_w = 34, brick_h = 20, gap = 5;
    for (int row = 0; row < 4; ++row) {
        const float y = kCentre - 42 + static_cast<float>(row) * (brick_h + gap);
        const float shift = row % 2 == 0 ? 0.0f : (brick_w + gap) * 0.5f;
        for (int col = -2; col <= 2; ++col) {
            const float x = kCentre + static_cast<float>(col) * (brick_w + gap) + shift;
            if (std::fabs(x - kCentre) > 70)
                continue;
            wall = Canvas::Union(wall, Canvas::RoundedBox({x, y}, {brick_w * 0.5f, brick_h * 0.5f}, 3));
        }
    }
    return c.Cover(Canvas::Subtract(wall, Canvas::Ring({kCentre, kCentre}, 78, 200)));
}

/// An upward arrow (the giant skill).
Canvas::Mask ArrowMask(const Canvas& c) {
    return c.Cover(Canvas::Polygon({{kCentre, kCentre + 62},
                                    {kCentre + 52, kCentre + 8},
                                    {kCentre + 20, kCentre + 8},
                                    {kCentre + 20, kCentre - 56},
                                    {kCentre - 20, kCentre - 56},
                                    {kCentre - 20, kCentre + 8},
                                    {kCentre - 52, kCentre + 8}}));
}

/// An hourglass: two glass bulbs meeting at a narrow neck between two bars.
Canvas::Mask HourglassMask(const Canvas& c) {
    const float x = kCentre, y = kCentre;
    auto glass = Canvas::Polygon(
        {{x - 38, y + 50}, {x + 38, y + 50}, {x + 5, y}, {x + 38, y - 50}, {x - 38, y - 50}, {x - 5, y}});
    auto bars = Canvas::Union(Canvas::RoundedBox({x, y + 58}, {50, 8}, 3),
                              Canvas::RoundedBox({x, y - 58}, {50, 8}, 3));
    return c.Cover(Canvas::Union(glass, bars));
}

/// A key lying across the face: a ring bow, a shaft and two teeth; centred at `at`, `scale` of the
/// full size.
Canvas::Shape KeyShape(Vector2 at, float scale) {
    const auto p = [&](float dx, float dy) { return Vector2{at.x + dx * scale, at.y + dy * scale}; };
    auto bow = Canvas::Ring(p(-38, 0), 12 * scale, 27 * scale);
    auto shaft = Canvas::RoundedBox(p(14, 0), {40 * scale, 7 * scale}, 3 * scale);
    auto teeth = Canvas::Union(Canvas::RoundedBox(p(38, -14), {6 * scale, 11 * scale}, 2 * scale),
                               Canvas::RoundedBox(p(22, -11), {5 * scale, 8 * scale}, 2 * scale));
    return Canvas::Union(bow, Canvas::Union(shaft, teeth));
}

/// More keys: a key with a plus above it.
Canvas::Mask MoreKeysMask(const Canvas& c) {
    auto plus = Canvas::Union(Canvas::RoundedBox({kCentre + 30, kCentre + 44}, {18, 5}, 2),
                              Canvas::RoundedBox({kCentre + 30, kCentre + 44}, {5, 18}, 2));
    return c.Cover(Canvas::Union(KeyShape({kCentre - 4, kCentre - 12}, 1.0f), plus));
}

/// The rare key: a key under a star.
Canvas::Mask RareKeyMask(const Canvas& c) {
    return c.Cover(Canvas::Union(KeyShape({kCentre, kCentre - 18}, 1.0f),
                                 Canvas::Star({kCentre, kCentre + 42}, 5, 26, 11)));
}

/// The giant coin's star within a ring of small stars.
Canvas::Mask GiantMask(const Canvas& c) {
    Canvas::Shape shape = Canvas::Star({kCentre, kCentre}, 5, 48, 20);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * engine::Mathf::PI / 4.0f + engine::Mathf::PI / 8.0f;
        shape = Canvas::Union(
            shape, Canvas::Star({kCentre + std::cos(a) * 74, kCentre + std::sin(a) * 74}, 5, 11, 5));
    }
    return c.Cover(shape);
}

std::u32string GlyphsOf(CoinLook look) {
    switch (look) {
        case CoinLook::Silver:
            return U"\u265B";  // crown
        case CoinLook::Red:
            return U"\u2665";  // heart
        case CoinLook::Blue:
            return U"\u2666";  // diamond
        case CoinLook::XP:
            return U"XP";
        case CoinLook::Shower:
            return U"\u2602";  // umbrella
        case CoinLook::Box:
            return U"?";
        case CoinLook::Jackpot:
            return U"7";
        case CoinLook::Cash:
            return U"$";
        case CoinLook::SilverBurst:
            return U"\u2738";  // burst
        case CoinLook::Speed:
            return U"\u00BB";  // double chevron
        case CoinLook::MegaPush:
            return U"\u27A4";  // arrowhead
        case CoinLook::Tower:
            return U"\u265C";  // rook
        case CoinLook::ShakeBoost:
            return U"\u00D72";  // "x2"
        case CoinLook::Special:
            return U"\u2726";  // four-pointed star
        default:
            return {};
    }
}

int GlyphSize(CoinLook look) {
    switch (look) {
        case CoinLook::XP:
            return 96;
        case CoinLook::Speed:
            return 170;
        case CoinLook::Jackpot:
        case CoinLook::Cash:
        case CoinLook::Box:
            return 140;
        case CoinLook::ShakeBoost:
            return 110;
        default:
            return 150;
    }
}

engine::UIFont* SymbolFont() {
    static const std::shared_ptr<engine::UIFont> font =
        engine::UIFont::Load(engine::UIFont::FontPath("DejaVuSans-Bold.ttf"));
    return font.get();
}

/// The symbol's cover on the face square; `accent` gets a second colour's cover where the symbol has
/// one (the gift's ribbon).
Canvas::Mask SymbolMask(const Canvas& c, CoinLook look, Canvas::Mask* accent) {
    switch (look) {
        case CoinLook::Gold:
            return c.Cover(Canvas::Star({kCentre, kCentre + 2}, 5, 66, 28));
        case CoinLook::Giant:
            return GiantMask(c);
        case CoinLook::Gift:
            return GiftMask(c, accent);
        case CoinLook::Wall:
            return WallMask(c);
        case CoinLook::GiantSkill:
            return ArrowMask(c);
        case CoinLook::BonusTime:
            return HourglassMask(c);
        case CoinLook::MoreKeys:
            return MoreKeysMask(c);
        case CoinLook::RareKey:
            return RareKeyMask(c);
        default:
            break;
    }
    engine::UIFont* font = SymbolFont();
    if (!font)
        return c.Cover(Canvas::Star({kCentre, kCentre}, 4, 60, 22));
    // The font's glyph atlas grows as it is used; looks painted on two threads take turns.
    static std::mutex font_guard;
    std::lock_guard lock(font_guard);
    return c.CoverText(*font, GlyphsOf(look), GlyphSize(look), {kCentre, kCentre});
}

Canvas PaintCanvas(CoinLook look) {
    const CoinArt::Palette& p = CoinArt::PaletteOf(look);
    Canvas c(CoinModel::kTextureWidth, CoinModel::kTextureHeight, p.metal);
    const Vector2 centre{kCentre, kCentre};
    const float field_r = kFaceRadius * CoinModel::kFieldRadius;

    // Field: the face's colour, a touch lighter towards the middle, a thin engraved ring near its edge.
    Canvas::Mask field = c.Cover(Canvas::Circle(centre, field_r + 1.5f));
    c.Paint(field, p.field);
    c.Shade(c.Blur(c.Cover(Canvas::Circle(centre, field_r * 0.6f)), 12), 1.08f);
    c.Shade(c.Blur(c.Cover(Canvas::Ring(centre, field_r - 10, field_r + 2)), 4), 0.82f);
    // The border stands above the field: the step becomes a lit wall in the normal map.
    c.Raise(c.Blur(c.Cover(Canvas::Ring(centre, field_r + 1.5f, kFaceRadius + 8)), 2), 2.5f);
    Canvas::Mask groove = c.Cover(Canvas::Ring(centre, field_r - 12, field_r - 9));
    c.Shade(groove, 0.8f);
    c.Raise(groove, -1.2f);
    // Border: fine radial milling lines catch the light as the coin turns.
    Canvas::Mask border = c.Cover(Canvas::Ring(centre, kFaceRadius * CoinModel::kBorderRadius, kFaceRadius));
    c.Sculpt(0, 0, CoinModel::kTextureWidth, CoinModel::kFaceRows, [&](int x, int y) {
        const float dx = static_cast<float>(x) + 0.5f - kCentre, dy = static_cast<float>(y) + 0.5f - kCentre;
        const float a = std::atan2(dy, dx);
        const size_t i = static_cast<size_t>(y) * CoinModel::kTextureWidth + static_cast<size_t>(x);
        return c.HeightAt(x, y) + border[i] * 0.35f * std::cos(a * 90.0f);
    });

    // Symbol: raised with rounded shoulders, painted in its colour, a soft shadow round its foot.
    Canvas::Mask accent;
    Canvas::Mask symbol = SymbolMask(c, look, &accent);
    Canvas::Mask soft = c.Blur(symbol, 3);
    c.Shade(c.Blur(symbol, 5), 0.8f);
    c.Paint(symbol, p.symbol);
    if (!accent.empty())
        c.Paint(accent, kGoldBright);
    c.Raise(soft, 5.0f);
    c.Raise(symbol, 1.5f);

    // Rim strip: darker than the face, with reeded grooves around the edge.
    const Color rim{p.metal.r * 0.72f, p.metal.g * 0.66f, p.metal.b * 0.6f, 1};
    c.Fill(0, CoinModel::kFaceRows, CoinModel::kTextureWidth, CoinModel::kTextureHeight,
           [&](int, int) { return rim; });
    c.Sculpt(0, CoinModel::kFaceRows, CoinModel::kTextureWidth, CoinModel::kTextureHeight, [](int x, int) {
        return 0.8f *
               std::cos(static_cast<float>(x) / CoinModel::kTextureWidth * 2.0f * engine::Mathf::PI * 64.0f);
    });

    return c;
}

/// Both pictures of a look come from one canvas, painted when the first of them is read and dropped
/// once both have taken their pixels.
CoinArt::Painted Paint(CoinLook look) {
    struct Shared {
        CoinLook look;
        std::mutex guard;  // both pictures may be painted ahead, on two threads at once
        std::optional<Canvas> canvas;
        const Canvas& Get() {
            std::lock_guard lock(guard);
            if (!canvas)
                canvas.emplace(PaintCanvas(look));
            return *canvas;
        }
    };
    auto shared = std::make_shared<Shared>();
    shared->look = look;
    const std::string name = std::string("Coin ") + CoinLookName(look);
    constexpr int w = CoinModel::kTextureWidth, h = CoinModel::kTextureHeight;
    CoinArt::Painted painted{
        engine::Texture::CreatePaintedAhead(
            w, h, [shared] { return shared->Get().ColorBytes(); }, name),
        engine::Texture::CreatePaintedAhead(
            w, h, [shared] { return shared->Get().NormalBytes(1.0f); }, name + " normals")};
    painted.color->mipmaps = true;
    painted.normal->mipmaps = true;
    return painted;
}

}  // namespace

const CoinArt::Palette& CoinArt::PaletteOf(CoinLook look) {
    const int i = static_cast<int>(look);
    return Palettes()[static_cast<size_t>(i >= 0 && i < kCoinLookCount ? i : kCoinLookCount - 1)];
}

const CoinArt::Painted& CoinArt::PaintedOf(CoinLook look) {
    // Painted once per process on first use; the textures are immutable and shared like built-in meshes.
    static std::mutex guard;
    static std::array<Painted, kCoinLookCount> painted;
    std::lock_guard lock(guard);
    int i = static_cast<int>(look);
    if (i < 0 || i >= kCoinLookCount)
        i = kCoinLookCount - 1;
    Painted& slot = painted[static_cast<size_t>(i)];
    if (!slot.color)
        slot = Paint(static_cast<CoinLook>(i));
    return slot;
}

std::shared_ptr<engine::Texture> CoinArt::ColorTexture(CoinLook look) {
    return PaintedOf(look).color;
}

std::shared_ptr<engine::Texture> CoinArt::NormalTexture(CoinLook look) {
    return PaintedOf(look).normal;
}

std::shared_ptr<engine::Material> CoinArt::NewMaterial(CoinLook look) {
    const Palette& p = PaletteOf(look);
    auto material = engine::Material::Create(engine::ShaderType::Lit, engine::Color::white(),
                                             std::string("Coin ") + CoinLookName(look));
    material->set_mainTexture(ColorTexture(look));
    material->set_bumpMap(NormalTexture(look));
    material->SetFloat("_Metallic", p.metallic);
    material->SetFloat("_Specular", p.specular);
    material->SetFloat("_Shininess", p.shininess);
    material->SetFloat("_Reflection", p.reflection);
    material->SetFloat("_BumpScale", 1.0f);
    return material;
}

}  // namespace content::looks
