/*
 * Builds the full-screen celebration overlays from one style table, together with the layer they
 * appear on. Building the layer adds only a plain white sprite and leaves a callback with the
 * manager. When that callback runs, it paints the remaining sprites and registers one template per
 * style under its resource path. Sprites are joined to widgets by name, so names used in the table
 * and builders must match those added to the catalogue. The tweens that belong to the show start
 * disabled and are handed over through the effect or the manager.
 */
#include "content/commands/CelebrationOverlays.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/framework/resources/ResourceRegistry.h"
#include "content/screens/ScreenKit.h"
#include "engine/core/Core.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteCatalogue.h"
#include "engine/ui/UISpritePainter.h"
#include "machine/commands/ApplyCoinTowerCommand.h"
#include "machine/commands/ApplyGiantCoinShowerCommand.h"
#include "machine/commands/ApplyJackportCommand.h"
#include "machine/commands/ApplyMegaPushCommand.h"
#include "machine/commands/SpecialCollectEffect.h"
#include "machine/commands/SpecialCollectEffectManager.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The overlay covers the whole virtual 720 x 1280 screen, with margin for taller aspect ratios.
constexpr int kCoverWidth = 1600;
constexpr int kCoverHeight = 2400;
// The layer's panel takes this depth and each overlay's content takes one more, 901. That keeps
// the content above the background and the input block, whatever depths the widgets use inside
// their own panels.
constexpr int kOverlayPanelDepth = 900;

/// What tells the four celebrations apart at a glance.
struct OverlayStyle {
    // Key for both registering and finding the template. It must be unique in the table, since a
    // second style with the same path would be skipped.
    const char* path;
    const char* title;
    const char* subtitle;
    // Tints the rays and the glow, which are painted white so that one image serves all four
    // styles.
    Color glow;
    Color title_color;
    // A sprite name from RegisterSprites. BuildIcon also compares it to decide between the coin
    // stack and the single shape.
    const char* icon;
};

// Each row yields one overlay template; a new row needs its icon sprite added in RegisterSprites
// as well.
const OverlayStyle kStyles[] = {
    {ApplyCoinTowerCommand::COIN_TOWER_PATH,
     "COIN TOWER!",
     "100 coins rise from the floor",
     {1.0f, 0.78f, 0.2f, 1.0f},
     {1.0f, 0.9f, 0.35f, 1.0f},
     "celebration_icon_tower"},
    {ApplyGiantCoinShowerCommand::GIANT_COIN_SHOWER_PATH,
     "GIANT SHOWER!",
     "Giant coins rain on the field",
     {0.35f, 0.8f, 1.0f, 1.0f},
     {0.75f, 0.95f, 1.0f, 1.0f},
     "celebration_icon_giant"},
    {ApplyJackportCommand::JACKPORT_PATH,
     "JACKPOT!",
     "The machine pays out big",
     {1.0f, 0.3f, 0.45f, 1.0f},
     {1.0f, 0.85f, 0.3f, 1.0f},
     "celebration_icon_jackpot"},
    {ApplyMegaPushCommand::MEGA_PUSHER_PATH,
     "MEGA PUSH!",
     "A coin wave and a mighty push",
     {0.55f, 1.0f, 0.4f, 1.0f},
     {0.85f, 1.0f, 0.6f, 1.0f},
     "celebration_icon_megapush"},
};

/// A sun-ray burst of `rays` soft wedges fading out toward the rim.
std::vector<uint8_t> RayBurst(int size, int rays) {
    const float half = static_cast<float>(size) * 0.5f;
    const float pi = 3.14159265f;
    return engine::UISpritePainter::Paint(size, size, [=](float x, float y) {
        const float dx = x - half;
        const float dy = y - half;
        // Distance from the centre, scaled so that 1 is the circle touching the image's edges. The
        // corners reach about 1.41 and are cut off by the test below.
        const float r = std::sqrt(dx * dx + dy * dy) / half;
        if (r > 1.0f)
            return Color{1, 1, 1, 0};
        // Maps the angle from -pi..pi to 0..rays, so each whole number starts a new ray. With 16
        // rays, a point straight to the right has angle 0 and gives 0.5 * 16 = 8.0; its fraction
        // is 0, so it is lit. Each ray then covers 11.25 degrees, followed by a gap of the same
        // width.
        const float turns = (std::atan2(dy, dx) + pi) / (2.0f * pi) * static_cast<float>(rays);
        const float in_ray = (turns - std::floor(turns)) < 0.5f ? 1.0f : 0.0f;
        // Opacity falls linearly from 0.55 at the centre to 0 at the rim; halfway out, a lit point
        // has 0.275.
        return Color{1, 1, 1, in_ray * (1.0f - r) * 0.55f};
    });
}

/// A round glow, brightest in the middle.
std::vector<uint8_t> SoftGlow(int size) {
    const float half = static_cast<float>(size) * 0.5f;
    return engine::UISpritePainter::Paint(size, size, [=](float x, float y) {
        const float dx = x - half;
        const float dy = y - half;
        // The clamp matters because the falloff is squared: at a corner, where the distance is
        // about 1.41, the opacity would otherwise climb again to about 0.15 and show the square's
        // corners.
        const float r = std::min(1.0f, std::sqrt(dx * dx + dy * dy) / half);
        return Color{1, 1, 1, 0.85f * (1.0f - r) * (1.0f - r)};
    });
}

/// An upward arrow (the push).
std::vector<Vector2> Arrow() {
    // Corner points in a unit square with y pointing up, listed in order around the outline from
    // the tip. The head spans x 0.05 to 0.95 and the shaft 0.32 to 0.68.
    return {{0.5f, 1.0f},  {0.95f, 0.55f}, {0.68f, 0.55f}, {0.68f, 0.0f},
            {0.32f, 0.0f}, {0.32f, 0.55f}, {0.05f, 0.55f}};
}

/// The plain white sprite of the background and the input block.
void RegisterDimSprite() {
    // Reached both from the layer's construction and from RegisterSprites, so the name check keeps
    // the sprite from being added twice.
    auto& atlas = *engine::UISpriteCatalogue::Default();
    if (!atlas.Contains("celebration_dim"))
        atlas.AddRoundedRect("celebration_dim", 8, 8, 0.0f, Color::white());
}

void RegisterSprites() {
    RegisterDimSprite();
    auto& atlas = *engine::UISpriteCatalogue::Default();
    // The rays stand for the whole set: the sprites below are added together, so finding this one
    // means the costly painting is already done.
    if (atlas.Contains("celebration_rays"))
        return;
    atlas.AddImage("celebration_glow", 64, 64, SoftGlow(64));
    atlas.AddImage("celebration_rays", 256, 256, RayBurst(256, 16));
    atlas.AddCircle("celebration_coin", 96, Color{1.0f, 0.8f, 0.15f, 1.0f}, 8.0f,
                    Color{0.75f, 0.5f, 0.05f, 1.0f});
    atlas.AddRoundedRect("celebration_icon_tower", 64, 128, 14.0f, Color{1.0f, 0.8f, 0.2f, 1.0f}, 6.0f,
                         Color{0.7f, 0.45f, 0.05f, 1.0f});
    atlas.AddCircle("celebration_icon_giant", 160, Color{0.95f, 0.85f, 0.3f, 1.0f}, 14.0f,
                    Color{0.6f, 0.45f, 0.1f, 1.0f});
    atlas.AddPolygon("celebration_icon_jackpot", 160, 160, screenkit::Star(5, 0.4f),
                     Color{1.0f, 0.85f, 0.2f, 1.0f});
    atlas.AddPolygon("celebration_icon_megapush", 160, 160, Arrow(), Color{0.6f, 1.0f, 0.45f, 1.0f});
}

using screenkit::Child;

/// The overlays' sprites: tinted, their size before their place.
engine::UISprite* Sprite(GameObject* parent, const std::string& name, const std::string& sprite, int w, int h,
                         int depth, Color color, Vector3 position = {0, 0, 0}) {
    engine::UISprite* s = screenkit::Sprite(parent, name, sprite, position, w, h, depth);
    s->color = color;
    return s;
}

/// The overlays' texts: bold, with a thick dark outline.
engine::UILabel* Label(GameObject* parent, const std::string& name, const std::string& text, int size,
                       int depth, Color color, Vector3 position) {
    engine::UILabel* label = screenkit::Label(parent, name, position, size, depth, text);
    label->bold = true;
    label->effectStyle = engine::UILabel::Effect::Outline;
    label->effectColor = Color{0.15f, 0.05f, 0.0f, 1.0f};
    label->effectDistance = {3, 3};
    label->color = color;
    return label;
}

/// The icon of each celebration: a stack of coins for the tower, a single shape for the others.
void BuildIcon(GameObject* parent, const OverlayStyle& style) {
    GameObject* icon = Child(parent, "Icon", {0, 40, 0});
    // Wrapped in a std::string so that the text is compared; two const char pointers would compare
    // addresses.
    if (std::string(style.icon) == "celebration_icon_tower") {
        for (int layer = 0; layer < 7; ++layer) {
            // Layers climb from y -120 to 96 in steps of 36. Each coin is 46 high, so neighbours
            // overlap by 10, and the rising depth (5 to 11) puts the upper coin in front.
            const float y = -120.0f + 36.0f * static_cast<float>(layer);
            Sprite(icon, "Coin" + std::to_string(layer), "celebration_coin", 150, 46, 5 + layer,
                   Color::white(), {0, y, 0});
        }
        return;
    }
    Sprite(icon, "Shape", style.icon, 260, 260, 5, Color::white());
}

std::unique_ptr<GameObject> BuildOverlayTemplate(const OverlayStyle& style) {
    // The unique_ptr owns the whole tree until the caller hands it on; the raw pointers below only
    // serve the building.
    auto root = GameObject::CreateTemplate(style.path);
    GameObject* go = root.get();
    auto* effect = go->AddComponent<SpecialCollectEffect>();
    // Everything but the background lives on the content object, which the show animation fades in.
    GameObject* contentObject = Child(go, "Content");
    contentObject->AddComponent<engine::UIPanel>()->depth = kOverlayPanelDepth + 1;
    auto* fade = contentObject->AddComponent<engine::TweenAlpha>();
    fade->from = 0.0f;
    fade->to = 1.0f;
    fade->duration = 0.35f;
    // Unscaled time lets the fade finish even while game time is slowed or stopped.
    fade->ignoreTimeScale = true;
    // Left off here and listed in uiPlayAnimation, so the effect has the tween to start when the
    // overlay is shown.
    fade->set_enabled(false);
    effect->uiPlayAnimation.emplace_back(fade);

    engine::UISprite* rays =
        Sprite(contentObject, "Rays", "celebration_rays", 1100, 1100, 1, style.glow, {0, 40, 0});
    auto* spin = rays->gameObject()->AddComponent<engine::TweenRotation>();
    spin->from = {0, 0, 0};
    // A full turn ends where it began, so the loop has no visible jump. At 12 seconds a turn, the
    // rays move 30 degrees per second. This tween stays enabled and is not in uiPlayAnimation,
    // because it is no part of the entrance.
    spin->to = {0, 0, -360};
    spin->duration = 12.0f;
    spin->style = engine::UITweener::Style::Loop;
    spin->ignoreTimeScale = true;
    Sprite(contentObject, "Glow", "celebration_glow", 560, 560, 2, style.glow, {0, 40, 0});
    BuildIcon(contentObject, style);

    // The title gets its own group so that the pop scales it about its own centre, leaving the
    // rest of the content at full size.
    GameObject* title = Child(contentObject, "TitleGroup", {0, 380, 0});
    Label(title, "Title", style.title, 96, 20, style.title_color, {0, 0, 0});
    auto* pop = title->AddComponent<engine::TweenScale>();
    pop->from = {0.3f, 0.3f, 1.0f};
    pop->to = {1.0f, 1.0f, 1.0f};
    pop->duration = 0.45f;
    pop->ignoreTimeScale = true;
    // OutBack overshoots the final scale slightly before settling, which gives the title its
    // bounce.
    pop->method = engine::Ease::OutBack;
    pop->set_enabled(false);
    effect->uiPlayAnimation.emplace_back(pop);

    // Text depth 20 clears the icon, whose topmost coin is at depth 11.
    Label(contentObject, "Subtitle", style.subtitle, 36, 20, Color::white(), {0, -300, 0});
    Label(contentObject, "Hint", "Tap to continue", 30, 20, Color{1, 1, 1, 0.7f}, {0, -520, 0});
    return root;
}

}  // namespace

void RegisterCelebrationOverlayResources() {
    RegisterSprites();
    // A path that already has a template is left alone, so repeated calls build nothing new and
    // keep the first template.
    for (const OverlayStyle& style : kStyles)
        if (!ResourceRegistry::FindTemplate(style.path))
            ResourceRegistry::RegisterTemplate(style.path, BuildOverlayTemplate(style));
}

void BuildCelebrationOverlays(GameObject* ui_root, SpecialCollectEffectManager* manager) {
    if (!ui_root || !manager)
        return;
    // Painting the overlays' sprites takes a moment; it happens before the first overlay shows, not
    // while the game starts.
    manager->prepareResources = RegisterCelebrationOverlayResources;
    // The background and input block below need this sprite at once, while the others can wait for
    // the callback.
    RegisterDimSprite();
    GameObject* layer = Child(ui_root, "SpecialCollectEffects");
    layer->AddComponent<engine::UIPanel>()->depth = kOverlayPanelDepth;

    engine::UISprite* dim = Sprite(layer, "Background", "celebration_dim", kCoverWidth, kCoverHeight, 0,
                                   Color{0.0f, 0.0f, 0.05f, 1.0f});
    auto* fade = dim->gameObject()->AddComponent<engine::TweenAlpha>();
    fade->from = 0.0f;
    fade->to = 0.78f;
    fade->duration = 0.3f;
    fade->ignoreTimeScale = true;
    fade->set_enabled(false);
    // The tween is disabled and has not applied its starting value yet. Without this line the
    // sprite would keep alpha 1 from its colour and cover the game until the first fade.
    dim->set_alpha(0.0f);
    manager->backgroundAlphaFade = fade;

    // The input block sits above the background and below the overlays, so nothing reaches the game.
    engine::UISprite* block =
        Sprite(layer, "InputBlock", "celebration_dim", kCoverWidth, kCoverHeight, 1, Color{0, 0, 0, 0});
    // The sprite is fully transparent, so the block changes nothing on screen; its size makes the
    // whole screen one button.
    manager->inputBlock = screenkit::MakeButton(block);

    manager->effectContiner = Child(layer, "Effects");
#ifndef NDEBUG
    manager->developerShortcuts = true;
#endif
}

}  // namespace content
