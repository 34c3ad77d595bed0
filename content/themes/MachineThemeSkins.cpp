/*
 * Paints and models the parts of the machine themes in code, from one table of styles.
 * BuildMachineThemes gives the machine a theme controller, a set of anchors, and
 * RegisterMachineThemeResources as a callback. When called, that function walks the table, paints
 * one pattern texture per theme, shares it among the body, wall and plow covers, and registers
 * them with the indicator texture, the jackpot effect and the page drawing under names made from
 * the theme's id. The covers are modelled in the space of their anchors, so a part's coordinates
 * and its anchor's position have to change together.
 */
#include "content/themes/MachineThemeSkins.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/framework/resources/ResourceRegistry.h"
#include "content/machine/TolvaneGeometry.h"
#include "engine/core/Core.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/AnimationCurve.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "machine/core/Machine.h"
#include "machine/themes/MachineTheme.h"
#include "machine/themes/MachineThemeController.h"
#include "machine/themes/ParticleDepthController.h"
#include "machine/themes/TextureAsset.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace g = tolvane;

// Each value needs its own case in PatternAt; one without a case would fall through to 0 and leave
// the bare lacquer.
enum class Pattern { Pinstripes, Dots, Waves, Leaves, Stars };

/// What makes one theme: its lacquer, its pattern and its trim.
struct ThemeStyle {
    // Goes into the resource names, so it must differ between themes: a second entry with the same
    // id would be skipped as already registered.
    int id;
    Color base;
    Color pattern_color;
    Color trim;
    Pattern pattern;
};

const ThemeStyle kThemes[] = {
    {1, {0.55f, 0.05f, 0.07f, 1}, {0.8f, 0.62f, 0.2f, 1}, {1.0f, 0.8f, 0.3f, 1}, Pattern::Pinstripes},
    {2, {0.95f, 0.45f, 0.68f, 1}, {1.0f, 0.95f, 0.97f, 1}, {0.5f, 1.0f, 0.8f, 1}, Pattern::Dots},
    {3, {0.04f, 0.32f, 0.5f, 1}, {0.35f, 0.85f, 0.95f, 1}, {0.6f, 1.0f, 1.0f, 1}, Pattern::Waves},
    {4, {0.1f, 0.38f, 0.12f, 1}, {0.45f, 0.75f, 0.2f, 1}, {1.0f, 0.9f, 0.2f, 1}, Pattern::Leaves},
    {5, {0.07f, 0.04f, 0.16f, 1}, {0.95f, 0.9f, 1.0f, 1}, {1.0f, 0.3f, 0.9f, 1}, Pattern::Stars},
};

// The side covers enclose the cabinet's side bodies, so the theme is what shows there; the apron stands
// just in front of the cabinet's front.
constexpr float kWallInnerX = g::kGutterOuterX + g::kSidePanelThickness - 0.005f;
constexpr float kWallOuterX = g::kGutterOuterX + g::kSidePanelThickness + 0.35f;
// The geometry constants cancel out here: 0.35 beyond the side panel plus the 0.005 overlap into
// it gives 0.355.
constexpr float kWallThickness = kWallOuterX - kWallInnerX;
constexpr float kWallBottomY = -1.8f;
constexpr float kWallTopY = 0.28f;
constexpr float kCabinetFrontZ = g::kFrontEdgeZ - 0.56f;
constexpr float kCabinetBackZ = g::kBackWallZ + 0.11f;
constexpr float kApronZ = g::kCollectionTriggerFrontZ - 0.22f;
// Where the cabinet's name plate hangs on the scraper's face (between the lights and the crown).
constexpr float kNamePlateCentreY = (g::kIndicatorY + 0.13f + g::kScraperTopY - 0.06f) * 0.5f;

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// A t of 0 gives a and 1 gives b. The inputs' alpha is dropped and the result is opaque; t is not
// clamped, so callers keep it within 0..1.
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

/// How much of the pattern colour shows at (u, v) in 0..1, tiling.
float PatternAt(Pattern pattern, float u, float v) {
    const float pi = 3.14159265f;
    switch (pattern) {
        case Pattern::Pinstripes: {
            // Adding u and v makes the stripes diagonal, and the whole number of repeats lets them
            // meet at the tile's edges. At u 0.25, v 0.01 the sum is 2.08, its fraction 0.08 is
            // under 0.12, and the point lies on a stripe.
            const float t = std::fmod(u * 8.0f + v * 8.0f, 1.0f);
            return t < 0.12f ? 1.0f : 0.0f;
        }
        case Pattern::Dots: {
            // Cuts the tile into six by six cells and measures from each cell's centre, so the
            // 0.22 below is a radius in cells: about 4.7 pixels on the 128-pixel pattern texture.
            const float cu = std::fmod(u * 6.0f, 1.0f) - 0.5f, cv = std::fmod(v * 6.0f, 1.0f) - 0.5f;
            return std::sqrt(cu * cu + cv * cv) < 0.22f ? 1.0f : 0.0f;
        }
        case Pattern::Waves: {
            // A sideways sine whose phase is itself bent along v; it shifts the bands below by up
            // to 0.12 of their spacing.
            const float w = std::sin((u * 3.0f + 0.15f * std::sin(v * 2.0f * pi * 2.0f)) * 2.0f * pi);
            const float band = std::fmod(v * 5.0f + 0.12f * w, 1.0f);
            // Each band has a full-strength part and a fainter fringe at 0.4 before the lacquer
            // shows again.
            return band < 0.18f ? 1.0f : (band < 0.3f ? 0.4f : 0.0f);
        }
        case Pattern::Leaves: {
            // fmod keeps the sign of its input, so the 8 holds the sum positive. At u 0, v 0.9 it
            // gives 4.4 and a fraction of 0.4; without it the fraction would be -0.6. It also
            // covers the drawing, where v reaches 1.25 and the lowest sum is about 3.
            const float a = std::fmod(u * 4.0f - v * 4.0f + 8.0f, 1.0f);
            const float b = std::fmod(v * 8.0f, 1.0f);
            // The sine is the leaf's half width along a: nothing at a 0 and 0.45, widest at 0.225,
            // which gives a pointed tip at both ends.
            return (a < 0.45f && std::fabs(b - 0.5f) < 0.5f * std::sin(a / 0.45f * pi)) ? 0.85f : 0.0f;
        }
        case Pattern::Stars: {
            const float cu = std::fmod(u * 5.0f, 1.0f) - 0.5f, cv = std::fmod(v * 5.0f, 1.0f) - 0.5f;
            // The product stays small only near the cell's two axes, which draws a four-pointed
            // star: offsets 0.1 and 0.01 give 0.001 and are inside, 0.1 and 0.1 give 0.01 and are
            // outside. The radius test then cuts the arms at 0.3.
            const float d = std::fabs(cu) * std::fabs(cv);
            const float r = std::sqrt(cu * cu + cv * cv);
            return (d < 0.002f && r < 0.3f) || r < 0.05f ? 1.0f : 0.0f;
        }
    }
    return 0.0f;
}

std::shared_ptr<engine::Texture> PatternTexture(const ThemeStyle& style, const std::string& name) {
    constexpr int kSize = 128;
    std::vector<uint8_t> rgba(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Samples at pixel centres, so u and v stay strictly between 0 and 1.
            const float u = (static_cast<float>(x) + 0.5f) / kSize,
                        v = (static_cast<float>(y) + 0.5f) / kSize;
            // A soft vertical sheen over the lacquer.
            const float sheen = 0.85f + 0.15f * std::cos((v - 0.3f) * 3.0f);
            // The factor 0.75 lets a quarter of the lacquer through even at full pattern; a leaf's
            // 0.85 comes out as about 0.64.
            Color c = Mix(style.base, style.pattern_color, 0.75f * PatternAt(style.pattern, u, v));
            // The sheen peaks at 1 where v is 0.3 and drops to about 0.77 at v 1, so it darkens
            // the colour but cannot push it past its range.
            c = {c.r * sheen, c.g * sheen, c.b * sheen, 1};
            uint8_t* p = &rgba[static_cast<size_t>((y * kSize + x) * 4)];
            p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b), p[3] = 255;
        }
    }
    return engine::Texture::Create(kSize, kSize, std::move(rgba), name);
}

/// A lamp segment in the theme's trim colour with a bright core (the progress lights).
std::shared_ptr<engine::Texture> IndicatorTexture(const ThemeStyle& style) {
    constexpr int kW = 64, kH = 32;
    std::vector<uint8_t> rgba(kW * kH * 4);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kW - 0.5f,
                        dy = (static_cast<float>(y) + 0.5f) / kH - 0.5f;
            // A rectangular distance, 0 at the centre and near 1 at the border, used for the
            // cut-out; the core below uses an elliptical distance, so the glow is an oval inside a
            // rectangular lamp.
            const float edge = std::max(std::fabs(dx) * 2.0f, std::fabs(dy) * 2.0f);
            const float core = 1.0f - std::min(1.0f, std::sqrt(dx * dx * 4.0f + dy * dy * 4.0f));
            const Color c = Mix(style.trim, Color::white(), core * 0.6f);
            uint8_t* p = &rgba[static_cast<size_t>((y * kW + x) * 4)];
            // Pixels at 0.92 or beyond are fully transparent, which leaves a gap around the
            // segment: three columns at each side and one row at the top and bottom of the 64 by
            // 32 image.
            p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b), p[3] = edge < 0.92f ? 255 : 0;
        }
    }
    return engine::Texture::Create(kW, kH, std::move(rgba), "theme indicator " + std::to_string(style.id));
}

/// The theme page's picture: the machine's front in the theme, framed.
std::shared_ptr<engine::Texture> DrawingTexture(const ThemeStyle& style) {
    constexpr int kW = 256, kH = 160;
    std::vector<uint8_t> rgba(kW * kH * 4);
    const Color board{0.05f, 0.1f, 0.3f, 1};
    const Color coin{1.0f, 0.8f, 0.2f, 1};
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const float u = static_cast<float>(x) / kW, v = static_cast<float>(y) / kH;
            // Repeating 2 by 1.25 times over 256 by 160 pixels gives 128 pixels per tile both
            // ways, the same scale as the pattern texture, so the motifs are not stretched.
            Color c =
                Mix(style.base, style.pattern_color, 0.75f * PatternAt(style.pattern, u * 2.0f, v * 1.25f));
            // The field: a trapezoid in the middle, with a few coins on it.
            const float half = 0.22f + 0.12f * v;
            // The half width grows with v, from 0.25 at v 0.25 to about 0.32 at v 0.82, which
            // makes the trapezoid.
            if (v > 0.25f && v < 0.82f && std::fabs(u - 0.5f) < half) {
                c = board;
                for (float cx : {0.4f, 0.52f, 0.61f, 0.46f}) {
                    // The row follows from the column: the coins at 0.52 and 0.61 sit at v 0.62,
                    // those at 0.4 and 0.46 at v 0.7.
                    const float cy = cx > 0.5f ? 0.62f : 0.7f;
                    // 1.6 is the picture's width over its height, so the coins come out round. The
                    // limit 0.0025 is a squared radius of 0.05, or 8 pixels.
                    const float du = (u - cx) * 1.6f, dv = v - cy;
                    if (du * du + dv * dv < 0.0025f)
                        c = coin;
                }
            }
            // Trim lines framing the field and the picture.
            if ((v > 0.22f && v < 0.25f && std::fabs(u - 0.5f) < half + 0.03f) || x < 4 || y < 4 ||
                x >= kW - 4 || y >= kH - 4)
                c = style.trim;
            uint8_t* p = &rgba[static_cast<size_t>((y * kW + x) * 4)];
            p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b), p[3] = 255;
        }
    }
    return engine::Texture::Create(kW, kH, std::move(rgba), "theme drawing " + std::to_string(style.id));
}

// The white tint leaves the texture's colours as painted; being lit, the surface still takes the
// scene's shading, unlike the trim.
std::shared_ptr<engine::Material> Lacquer(const ThemeStyle& style,
                                          const std::shared_ptr<engine::Texture>& texture,
                                          const std::string& name) {
    auto m = engine::Material::Create(engine::ShaderType::Lit, Color::white(), name);
    m->set_mainTexture(texture);
    return m;
}

// Unlit, so the trim keeps its full colour however the machine is lit, which is what makes the
// lines seem to glow.
std::shared_ptr<engine::Material> Trim(const ThemeStyle& style, const std::string& name) {
    return engine::Material::Create(engine::ShaderType::Unlit, style.trim, name);
}

// Spans the box between two opposite corners given in the parent's space, lo holding the smaller
// value on each axis. The cube is centred on their midpoint and scaled by their difference: the
// apron trim, from y -0.05 to -0.01, sits at -0.03 and is 0.04 high.
GameObject* Box(GameObject* parent, const std::string& name, Vector3 lo, Vector3 hi,
                std::shared_ptr<engine::Material> material, engine::Vector2 tiling = {1, 1}) {
    GameObject* go = parent->CreateChild(name);
    go->transform()->set_localPosition((lo + hi) * 0.5f);
    go->transform()->set_localScale(hi - lo);
    if (tiling.x != 1.0f || tiling.y != 1.0f) {
        // The tiling belongs to the material, and callers pass one material to several boxes, so a
        // box with its own tiling gets its own copy. Setting it on the shared one would change the
        // others too.
        material = material->Instantiate();
        material->set_mainTextureScale(tiling);
    }
    go->AddComponent<engine::MeshRenderer>(engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cube),
                                           std::move(material));
    return go;
}

// Coordinates here are the machine's own, since the body's anchor sits unturned at the machine's
// origin.
std::unique_ptr<GameObject> BuildBody(const ThemeStyle& style,
                                      const std::shared_ptr<engine::Texture>& pattern) {
    auto body = GameObject::CreateTemplate("theme_machineBody_" + std::to_string(style.id));
    auto lacquer = Lacquer(style, pattern, "Theme body " + std::to_string(style.id));
    auto trim = Trim(style, "Theme body trim " + std::to_string(style.id));
    const float outer = kWallOuterX;
    // The front apron under the collection chute, with a trim line along its top.
    Box(body.get(), "Apron", {-outer, kWallBottomY, kApronZ - 0.04f}, {outer, -0.05f, kApronZ}, lacquer,
        {4, 2});
    // Stands 0.01 proud of the apron at front and back, so the two never share a face there and
    // cannot flicker against each other.
    Box(body.get(), "Apron trim", {-outer, -0.05f, kApronZ - 0.05f}, {outer, -0.01f, kApronZ + 0.01f}, trim);
    // The crown over the scraper, with trim along its bottom.
    Box(body.get(), "Crown", {-outer, g::kScraperTopY, g::kScraperFrontZ - 0.06f},
        {outer, g::kScraperTopY + 0.32f, g::kScraperFrontZ + 0.12f}, lacquer, {2, 0.5f});
    // Overlaps the crown's lower edge, 0.02 below it and 0.01 above, and reaches 0.01 further
    // forward, so no gap shows between the two.
    Box(body.get(), "Crown trim", {-outer, g::kScraperTopY - 0.02f, g::kScraperFrontZ - 0.07f},
        {outer, g::kScraperTopY + 0.01f, g::kScraperFrontZ + 0.12f}, trim);
    // Fixed to the cabinet; a theme change swaps the whole body.
    body->SetStaticRecursively(true);
    return body;
}

std::unique_ptr<GameObject> BuildWall(const ThemeStyle& style,
                                      const std::shared_ptr<engine::Texture>& pattern) {
    auto wall = GameObject::CreateTemplate("theme_machineWall_" + std::to_string(style.id));
    auto lacquer = Lacquer(style, pattern, "Theme wall " + std::to_string(style.id));
    auto trim = Trim(style, "Theme wall trim " + std::to_string(style.id));
    // Built for the left side (local +x toward the field) and symmetric in z about its anchor, so the
    // right wall is the same part turned half round.
    const float half_depth = (kCabinetBackZ - kCabinetFrontZ) * 0.5f, half_width = kWallThickness * 0.5f;
    // x and z are measured from the wall's anchor, but y is the machine's height, because the wall
    // anchors stand at y 0.
    Box(wall.get(), "Cover", {-half_width, kWallBottomY, -half_depth}, {half_width, kWallTopY, half_depth},
        lacquer, {1, 5});
    // A glowing line along the top edge next to the glass, and one down the front.
    Box(wall.get(), "Inner trim", {half_width - 0.03f, kWallTopY - 0.01f, -half_depth - 0.005f},
        {half_width + 0.005f, kWallTopY + 0.015f, half_depth + 0.005f}, trim);
    Box(wall.get(), "Front trim", {-half_width - 0.005f, kWallBottomY, -half_depth - 0.015f},
        {half_width + 0.005f, kWallTopY + 0.015f, -half_depth + 0.01f}, trim);
    // The side covers stand still (the raisable coin walls are other objects).
    wall->SetStaticRecursively(true);
    return wall;
}

// Modelled in the plow's space with y 0 at its base, so it follows the plow through its anchor.
// For that reason it is not marked static as the body and the walls are.
std::unique_ptr<GameObject> BuildPlowCover(const ThemeStyle& style,
                                           const std::shared_ptr<engine::Texture>& pattern) {
    auto plow = GameObject::CreateTemplate("theme_machinePlow_" + std::to_string(style.id));
    auto lacquer = Lacquer(style, pattern, "Theme plow " + std::to_string(style.id));
    auto trim = Trim(style, "Theme plow trim " + std::to_string(style.id));
    // A band over the upper half of the pushing face (coins lie below it) and a trim line on top.
    const float half = g::kPlowWidth * 0.5f - 0.01f, front = -g::kPlowDepth * 0.5f;
    // Kept 0.01 clear of the pushing face, so the band does not fight with the plow's own surface
    // for the same depth.
    Box(plow.get(), "Band", {-half, g::kPlowHeight * 0.5f, front - 0.03f},
        {half, g::kPlowHeight - 0.02f, front - 0.01f}, lacquer, {3, 0.4f});
    Box(plow.get(), "Trim", {-half, g::kPlowHeight - 0.02f, front - 0.032f},
        {half, g::kPlowHeight, front + 0.02f}, trim);
    // The shelf the dropped coins land on, in the theme's lacquer.
    Box(plow.get(), "Shelf", {-half, g::kPlowHeight, front + 0.02f}, {half, g::kPlowHeight + 0.004f, -front},
        lacquer, {3, 1.5f});
    return plow;
}

// The jackpot effect frames the name plate: an oval of lamps just in front of it.
constexpr float kJackpotHalfWidth = 1.2f;
constexpr float kJackpotHalfHeight = 0.4f;
// Keep this even: lamps alternate between two groups by index, and only with an even count do the
// last lamp (27, odd) and the first (0, even) differ where the oval closes.
constexpr int kJackpotLamps = 28;

/// The jackpot effect's clip, a marquee chase: the even and the odd lamps take turns, four times a
/// second, while the whole oval throbs.
std::shared_ptr<engine::AnimationClip> JackpotChase() {
    auto clip = std::make_shared<engine::AnimationClip>("jackpot chase");
    clip->wrapMode = engine::WrapMode::Loop;
    using engine::AnimationCurve;
    // Constant interpolation holds each value until the next key, so the group is on up to 0.125 s
    // and off until 0.25 s. The last key repeats the first, so the loop closes without a jump; the
    // other group's curve is the exact opposite.
    const auto on_first = AnimationCurve::FromPoints({{0.0f, 1.0f}, {0.125f, 0.0f}, {0.25f, 1.0f}},
                                                     AnimationCurve::Interpolation::Constant);
    const auto on_second = AnimationCurve::FromPoints({{0.0f, 0.0f}, {0.125f, 1.0f}, {0.25f, 0.0f}},
                                                      AnimationCurve::Interpolation::Constant);
    // These paths are looked up by name below the object that carries the animation, so they must
    // match the children BuildJackpotEffect creates: Ring, and Even and Odd under it.
    clip->SetCurve("Ring/Even", engine::AnimatedProperty::Active, on_first);
    clip->SetCurve("Ring/Odd", engine::AnimatedProperty::Active, on_second);
    // Swells the ring by 4 percent at 0.09 s and lets it settle more slowly until 0.25 s. Only x
    // and y are driven, so the lamps keep their depth.
    const auto pulse = AnimationCurve::FromPoints({{0.0f, 1.0f}, {0.09f, 1.04f}, {0.25f, 1.0f}},
                                                  AnimationCurve::Interpolation::Smooth);
    for (auto axis : {engine::AnimatedProperty::LocalScaleX, engine::AnimatedProperty::LocalScaleY})
        clip->SetCurve("Ring", axis, pulse);
    // One cycle lasts a quarter of a second, which gives the four turns a second.
    clip->set_length(0.25f);
    return clip;
}

/// Sparks thrown off the oval; they draw after the cabinet's glass.
void AddJackpotSparks(GameObject* fx, const ThemeStyle& style) {
    GameObject* sparks = fx->CreateChild("Sparks");
    auto* particles = sparks->AddComponent<engine::ParticleSystem>();
    particles->playOnAwake = true;
    particles->shape = engine::ParticleSystem::ShapeType::Box;
    particles->shapeBoxSize = {2.0f * kJackpotHalfWidth, 2.0f * kJackpotHalfHeight, 0.02f};
    // Sparks start in a colour between the trim and white; the colour over lifetime below then
    // fades them to nothing instead of letting them vanish abruptly.
    particles->startColor = engine::ColorRange(style.trim, Color::white());
    particles->startLifetime = engine::FloatRange(0.5f, 1.0f);
    particles->startSize = engine::FloatRange(0.03f, 0.07f);
    particles->startSpeed = engine::FloatRange(0.3f, 0.8f);
    particles->gravityModifier = 0.3f;
    // With lifetimes of 0.5 to 1 second, 40 a second keeps about 30 sparks in the air.
    particles->emissionRate = 40.0f;
    particles->colorOverLifetime = engine::ColorRange(Color::white(), Color{1, 1, 1, 0});
    sparks->AddComponent<ParticleDepthController>();
}

std::unique_ptr<GameObject> BuildJackpotEffect(const ThemeStyle& style) {
    auto fx = GameObject::CreateTemplate("theme_jackportFX_" + std::to_string(style.id));
    auto* animation = fx->AddComponent<engine::Animation>();
    // The chase waits for an explicit play, while the sparks are set to start on awake.
    animation->playAutomatically = false;
    animation->clip = JackpotChase();
    animation->AddClip(animation->clip);
    GameObject* ring = fx->CreateChild("Ring");
    GameObject* groups[] = {ring->CreateChild("Even"), ring->CreateChild("Odd")};
    // One additive material serves all the lamps, so changing it recolours the whole ring.
    auto glow = engine::Material::Create(engine::ShaderType::Additive,
                                         {style.trim.r, style.trim.g, style.trim.b, 0.95f},
                                         "Theme jackpot " + std::to_string(style.id));
    for (int i = 0; i < kJackpotLamps; ++i) {
        // Spreads the lamps evenly by angle, about 12.9 degrees apart. Lamp 7 is at 90 degrees, so
        // it sits at the top of the oval, at x 0 and y 0.4, in the odd group.
        const float a = 6.2831853f * static_cast<float>(i) / kJackpotLamps;
        GameObject* lamp = groups[i % 2]->CreateChild("Lamp " + std::to_string(i));
        lamp->transform()->set_localPosition(
            {std::cos(a) * kJackpotHalfWidth, std::sin(a) * kJackpotHalfHeight, 0});
        lamp->transform()->set_localScale({0.1f, 0.1f, 0.02f});
        lamp->AddComponent<engine::MeshRenderer>(engine::Mesh::CreatePrimitive(engine::PrimitiveType::Sphere),
                                                 glow);
    }
    AddJackpotSparks(fx.get(), style);
    return fx;
}

// The registry stores object templates, so a bare texture travels inside an empty object, on its
// TextureAsset component.
std::unique_ptr<GameObject> TextureResource(const std::string& name,
                                            std::shared_ptr<engine::Texture> texture) {
    auto resource = GameObject::CreateTemplate(name);
    resource->AddComponent<TextureAsset>()->texture = std::move(texture);
    return resource;
}

// Takes ownership of the template and puts the themes' folder before its name. Page drawings
// bypass it, because their path has a prefix of its own.
void Register(const std::string& asset_name, std::unique_ptr<GameObject> resource) {
    ResourceRegistry::RegisterTemplate(MachineTheme::RESOURCE_FOLDER + asset_name, std::move(resource));
}

}  // namespace

void RegisterMachineThemeResources() {
    for (const ThemeStyle& style : kThemes) {
        const int id = style.id;
        // The body stands for the theme's whole set: once it is registered, the theme is skipped,
        // so calling this again repaints nothing. A part added to the set later must be registered
        // in this same pass.
        if (ResourceRegistry::FindTemplate(MachineTheme::RESOURCE_FOLDER +
                                           MachineTheme::AssetName("theme_machineBody_", id)))
            continue;
        // Painted once per theme and shared by the three covers; each builder wraps it in a
        // material of its own.
        auto pattern = PatternTexture(style, "theme pattern " + std::to_string(id));
        Register(MachineTheme::AssetName("theme_machineBody_", id), BuildBody(style, pattern));
        Register(MachineTheme::AssetName("theme_machinePlow_", id), BuildPlowCover(style, pattern));
        Register(MachineTheme::AssetName("theme_machineWall_", id), BuildWall(style, pattern));
        Register(MachineTheme::AssetName("theme_machineIndicatorTexture_", id),
                 TextureResource("indicator", IndicatorTexture(style)));
        Register(MachineTheme::AssetName("theme_jackportFX_", id), BuildJackpotEffect(style));
        ResourceRegistry::RegisterTemplate(MachineThemeController::DRAWING_PATH + std::to_string(id),
                                           TextureResource("drawing", DrawingTexture(style)));
    }
}

void BuildMachineThemes(GameObject* machine_template, GameObject* plow) {
    if (!machine_template)
        return;
    auto* themes = machine_template->AddComponent<MachineThemeController>();
    // Painting the themes' textures takes a moment: it happens when the machine first wears a theme,
    // not while the game starts.
    themes->prepareResources = RegisterMachineThemeResources;
    GameObject* anchors = machine_template->CreateChild("Theme");
    // The middle of the side covers in x and z, matching BuildWall, which models its part evenly
    // around its anchor.
    const float wall_x = (kWallInnerX + kWallOuterX) * 0.5f, wall_z = (kCabinetFrontZ + kCabinetBackZ) * 0.5f;
    // Makes a named child at a local position, turned about the vertical axis by yaw degrees, and
    // returns its transform for the controller to keep.
    auto anchor = [&](const char* name, Vector3 position, float yaw, GameObject* parent) {
        GameObject* go = parent->CreateChild(name);
        go->transform()->set_localPosition(position);
        go->transform()->set_localRotation(engine::Quaternion::Euler({0, yaw, 0}));
        return go->transform();
    };
    themes->m_Trans_Body = anchor("Body", {0, 0, 0}, 0.0f, anchors);
    themes->m_Trans_WallLeft = anchor("Wall left", {-wall_x, 0, wall_z}, 0.0f, anchors);
    // The half turn brings the wall's +x side, which carries the inner trim, round to face the
    // field from the right.
    themes->m_Trans_WallRight = anchor("Wall right", {wall_x, 0, wall_z}, 180.0f, anchors);
    themes->m_Trans_JackportEffectLocation =
        anchor("Jackpot effect", {0, kNamePlateCentreY, g::kScraperFrontZ - 0.05f}, 0.0f, anchors);
    // Without a plow argument, the machine's own plow is used if there is one. Failing both, the
    // plow anchor goes under the fixed anchors, so the controller still gets a valid transform,
    // but one that does not move with a plow.
    Machine* machine = machine_template->GetComponent<Machine>();
    if (!plow && machine && machine->plow.get())
        plow = machine->plow.get()->gameObject();
    themes->m_Trans_Plow = anchor("Theme plow", {0, 0, 0}, 0.0f, plow ? plow : anchors);
}

}  // namespace content
