#include "content/screens/LoadingScreens.h"

#include <cmath>
#include <string>

#include "app/gui/GUIManager.h"
#include "content/scene/SceneViews.h"
#include "content/screens/HudSprites.h"
#include "content/screens/ScreenKit.h"
#include "content/screens/SpriteAtlas.h"
#include "engine/core/Core.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteCatalogue.h"
#include "engine/ui/UISpritePainter.h"
#include "hud/page/Loading.h"
#include "hud/page/LoadingCosmetic.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using screenkit::Child;
using screenkit::Sprite;

/// Over every dialog and page.
constexpr int kCoverDepth = 200;
/// The bar's fill.
constexpr int kFillWidth = 468, kFillHeight = 32;
/// The big coin's drawing: about the size it shows at, where the 64-pixel coin icon would be enlarged
/// fourfold and blur.
constexpr int kBigCoinPixels = 192;

/// A deep violet night with a warm glow where the machine will stand, and a few sparkles.
void RegisterLoadingSprites() {
    engine::UISpriteCatalogue& atlas = *engine::UISpriteCatalogue::Default();
    if (atlas.Find("loading_background"))
        return;
    constexpr int kW = 90, kH = 160;
    atlas.AddPainted("loading_background", kW, kH, [] {
        return engine::UISpritePainter::Paint(kW, kH, [](float x, float y) {
            const float u = x / kW, v = y / kH;
            const float dx = u - 0.5f, dy = (v - 0.58f) * 1.6f;
            const float glow = std::exp(-(dx * dx + dy * dy) * 7.0f);
            Color c{0.07f + 0.45f * glow, 0.04f + 0.25f * glow, 0.16f + 0.12f * glow, 1.0f};
            // Sparkles on a fixed scatter.
            const float sx = std::fmod(x * 7.31f + y * 3.17f, 23.0f),
                        sy = std::fmod(y * 5.13f + x * 1.7f, 29.0f);
            if (sx < 0.5f && sy < 0.6f)
                c = Color{1.0f, 0.9f, 0.6f, 1.0f};
            return c;
        });
    });
    atlas.AddRoundedRect("loading_bar_back", 64, 32, 14.0f, Color{0.05f, 0.03f, 0.12f, 0.95f}, 3.0f,
                         Color{1.0f, 0.86f, 0.45f, 1.0f});
    // The coin icon's gold and rim, with a clear pixel round the disc: a shape touching the edge of its
    // texture shows flat sides when the texture is enlarged.
    atlas.AddPainted("loading_coin", kBigCoinPixels, kBigCoinPixels, [] {
        constexpr float kCentre = kBigCoinPixels * 0.5f, kRadius = kCentre - 1.5f, kRim = kRadius * 0.19f;
        return engine::UISpritePainter::Paint(kBigCoinPixels, kBigCoinPixels, [](float x, float y) {
            const float from_centre = std::hypot(x - kCentre, y - kCentre);
            if (from_centre > kRadius)
                return Color{0, 0, 0, 0};
            return from_centre > kRadius - kRim ? Color{0.72f, 0.45f, 0.05f, 1.0f}
                                                : Color{1.0f, 0.78f, 0.16f, 1.0f};
        });
    });
    // Painted at the size it is drawn: a filled bar is not sliced, and stretched its round ends would pinch.
    atlas.AddGradient("loading_bar_fill", kFillWidth, kFillHeight, Color{1.0f, 0.88f, 0.35f, 1.0f},
                      Color{0.95f, 0.55f, 0.1f, 1.0f}, 14.0f);
}

/// The loading screens' text: bold cream, outlined in dark brown.
engine::UILabel* Label(GameObject* parent, const std::string& name, Vector3 position, int size, int depth) {
    engine::UILabel* label = screenkit::Label(parent, name, position, size, depth);
    label->bold = true;
    label->color = Color{1.0f, 0.95f, 0.82f, 1.0f};
    label->effectStyle = engine::UILabel::Effect::Outline;
    label->effectColor = Color{0.2f, 0.08f, 0.02f, 1.0f};
    label->effectDistance = {2, 2};
    return label;
}

// The picture both loading screens share: a background sized to cover the screen, the game's name
// over a big coin, the bar and its percent.
struct LoadingLayout {
    engine::UISprite* background = nullptr;
    engine::UIProgressBar* bar = nullptr;
    engine::UILabel* percent = nullptr;
};

LoadingLayout BuildLoadingLayout(GameObject* root) {
    RegisterLoadingSprites();
    // The coin's star is one of the game's shared sprites; the boot screen comes before the main scene
    // registers them (they paint when first drawn, so registering costs next to nothing).
    RegisterSprites();
    RegisterHudSprites();
    LoadingLayout layout;
    layout.background = Sprite(root, "Background", "loading_background", {0, 0, 0}, 724, 1282, 0);
    Sprite(root, "Coin", "loading_coin", {0, 170, 0}, 300, 300, 2);
    Sprite(root, "CoinStar", "icon_rate", {0, 170, 0}, 160, 160, 3);
    Label(root, "Title", {0, -40, 0}, 84, 4)->set_text("Coin Pusher");
    Label(root, "Machine", {0, -120, 0}, 40, 4)->set_text("Tolvane");
    GameObject* bar_object = Child(root, "loadingBar", {0, -330, 0});
    Sprite(bar_object, "Back", "loading_bar_back", {0, 0, 0}, 480, 44, 5)->type =
        engine::UISprite::Type::Sliced;
    engine::UISprite* fill =
        Sprite(bar_object, "Fill", "loading_bar_fill", {0, 0, 0}, kFillWidth, kFillHeight, 6);
    fill->type = engine::UISprite::Type::Filled;
    layout.bar = bar_object->AddComponent<engine::UIProgressBar>();
    layout.bar->foregroundWidget = fill->gameObject();
    layout.percent = Label(root, "loadingProgress", {0, -392, 0}, 34, 7);
    layout.percent->set_text("0 %");
    return layout;
}

}  // namespace

void BuildLoadingCover(GameObject* ui_root, GUIManager* gui) {
    if (!ui_root || !gui)
        return;
    GameObject* root = ui_root->CreateChild("LoadingCosmetic");
    auto* panel = root->AddComponent<engine::UIPanel>();
    panel->depth = kCoverDepth;
    auto* cover = root->AddComponent<LoadingCosmetic>();
    cover->panel = panel;
    cover->uiroot = ui_root->GetComponent<engine::UIRoot>();
    const LoadingLayout layout = BuildLoadingLayout(root);
    cover->uniformScaleObject.emplace_back(layout.background);
    cover->loadingBar = layout.bar;
    cover->loadingProgress = layout.percent;
    gui->loadingCosmetic = cover;
}

Loading* BuildBootScreen(engine::Scene& scene) {
    Loading* loader = nullptr;
    scene.Load(kBootSceneName, [&loader](engine::Scene& boot) {
        const UIRootView view = BuildUIRoot(boot);
        GameObject* root = view.root->CreateChild("Loading");
        root->AddComponent<engine::UIPanel>()->depth = kCoverDepth;
        loader = root->AddComponent<Loading>();
        loader->uiroot = view.root->GetComponent<engine::UIRoot>();
        const LoadingLayout layout = BuildLoadingLayout(root);
        loader->uniformScaleObject.emplace_back(layout.background);
        loader->loadingBar = layout.bar;
        loader->loadingProgress = layout.percent;
        MoveUnderUILayer(view.root);
    });
    return loader;
}

}  // namespace content
