/*
 * Builds the icons that fly from a gain to its counter and hands them to the managers behind the
 * animations. One table drives all of it: RegisterFlyoffTemplates turns each row into a catalogue
 * entry and a template under the same path, and BuildFlyoffs walks the same rows to give
 * FlyoffManager the matching ids and CollectResourcesManager its own icons. The ids are what links
 * the two functions. BuildFlyoffs fills in only the managers that exist when it is called, so they
 * must be created first.
 */
#include "content/screens/FlyoffContent.h"

#include <memory>
#include <string>

#include "app/framework/resources/ResourceRegistry.h"
#include "content/scene/SceneResources.h"
#include "content/screens/HudSprites.h"
#include "content/screens/ScreenKit.h"
#include "data/progression/WidgetPlayerResource.h"
#include "engine/core/Core.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "hud/flyoffs/CollectResourcesManager.h"
#include "hud/flyoffs/FlyoffBase.h"
#include "hud/flyoffs/FlyoffManager.h"
#include "hud/page/MainPage.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;
using screenkit::Child;

// The path must begin with the eight characters "Flyoffs/", because CollectIconTemplate cuts off
// exactly that many to name its own icon. The type selects both the id slot in BuildFlyoffs and
// the collect configuration.
struct FlyoffKind {
    int id;
    const char* path;
    const char* sprite;
    PlayerResourceType type;
};

// A new row needs a case in BuildFlyoffs as well; without one its template is registered, but the
// fly-off manager is not given its id.
constexpr FlyoffKind kFlyoffs[] = {
    {ResourceIds::FlyoffDashPoint, "Flyoffs/DashPoint", "icon_dash", PlayerResourceType::DashPoint},
    {ResourceIds::FlyoffCoin, "Flyoffs/Coin", "icon_coin", PlayerResourceType::PrimaryCurrency},
    {ResourceIds::FlyoffCash, "Flyoffs/Cash", "icon_cash", PlayerResourceType::PremiumCurrency},
    {ResourceIds::FlyoffXP, "Flyoffs/XP", "icon_xp", PlayerResourceType::XP},
    {ResourceIds::FlyoffCoinWall, "Flyoffs/CoinWall", "icon_wall", PlayerResourceType::RaiseWallCount},
    {ResourceIds::FlyoffCoinShower, "Flyoffs/CoinShower", "icon_shower", PlayerResourceType::CoinShowerCount},
    {ResourceIds::FlyoffGiantCoin, "Flyoffs/GiantCoin", "icon_giant", PlayerResourceType::DropGiantCount},
    {ResourceIds::FlyoffWheelToken, "Flyoffs/WheelToken", "icon_spin", PlayerResourceType::SpinWheelSpins},
};

// Flight: 0.65 s along a curve that swings through a random point around the middle of the screen.
constexpr float kFlightSeconds = 0.65f;
constexpr int kIconSize = 54;
// Panel depths: the fly-offs over the HUD, those of dialogs over the dialogs, the text over both.
constexpr int kScreensDepth = 20;
constexpr int kPopupsDepth = 60;
constexpr int kTextDepth = 61;
constexpr int kCollectDepth = 59;

// The component comes back switched off and without end values: the caller sets from and to, and
// starting it is left to whoever holds it, here the fly-off's show and land lists.
template <class Tween>
Tween* AddTween(GameObject* target, float duration) {
    auto* tween = target->AddComponent<Tween>();
    tween->duration = duration;
    tween->ignoreTimeScale = false;
    tween->set_enabled(false);
    return tween;
}

/// One fly-off: the icon pops in, swoops to its counter with a little spin and lands with a squash.
std::unique_ptr<GameObject> FlyoffTemplate(const FlyoffKind& kind) {
    const std::string name = kind.path;
    auto root = GameObject::CreateTemplate(name.substr(name.rfind('/') + 1));
    auto* flyoff = root->AddComponent<FlyoffBase>();
    flyoff->m_depth =
        kind.type == PlayerResourceType::PremiumCurrency ? FlyoffDepth::Popups : FlyoffDepth::Screens;
    // The path and its target share the fly-off's own space.
    auto* path = Child(root.get(), "Path")->AddComponent<BezierPath>();
    // Both ends sit at the origin and only the middle point is set apart, 40 to the left and 60
    // up; the count on the next line has to agree with this list.
    path->m_points = {{0, 0, 0}, {-40, 60, 0}, {0, 0, 0}};
    path->m_num_points = 3;
    path->m_duration = kFlightSeconds;
    path->m_jitter_waypoints = {240, 200, 0};
    GameObject* icon = Child(root.get(), "Icon");
    auto* sprite = icon->AddComponent<engine::UISprite>();
    sprite->set_spriteName(kind.sprite);
    sprite->SetDimensions(kIconSize, kIconSize);
    sprite->set_depth(2);
    auto* glint = Child(icon, "Glint", {-12, 12, 0})->AddComponent<engine::UISprite>();
    glint->set_spriteName("fx_sparkle");
    glint->SetDimensions(30, 30);
    glint->set_depth(3);
    // The path moves the icon, not the root: the path is itself a child of the root, so moving the
    // root would carry the curve along.
    path->m_target = icon->transform();
    auto* pop = AddTween<engine::TweenScale>(icon, 0.12f);
    pop->from = Vector3{0.2f, 0.2f, 1.0f};
    pop->to = Vector3::one();
    // Works on the same scale as the pop tween, so the two must not run at once; both start
    // switched off.
    auto* squash = AddTween<engine::TweenScale>(icon, 0.08f);
    squash->from = Vector3::one();
    squash->to = Vector3{1.35f, 0.7f, 1.0f};
    flyoff->m_bezier = path;
    flyoff->m_tweens_show = {pop};
    flyoff->m_tweens_land = {squash};
    flyoff->m_hide_target_after_land = true;
    flyoff->m_min_scale = 0.85f;
    flyoff->m_max_scale = 1.15f;
    flyoff->m_random_rotation = 30.0f;
    // Has to come after the children are added, because only those already present get the
    // interface layer.
    root->SetLayerRecursively(engine::UIRoot::kLayer);
    return root;
}

/// The collect animation's icon of a resource: a root whose first child is the visible icon.
GameObject* CollectIconTemplate(const FlyoffKind& kind) {
    // "Flyoffs/Coin" without its first eight characters is "Coin", so the template is stored as
    // "Collect/Coin" and its object is named "CollectCoin".
    const std::string path = std::string("Collect/") + (std::string(kind.path).substr(8));
    auto root = GameObject::CreateTemplate("Collect" + std::string(kind.path).substr(8));
    auto* sprite = Child(root.get(), "Icon")->AddComponent<engine::UISprite>();
    sprite->set_spriteName(kind.sprite);
    sprite->SetDimensions(60, 60);
    root->SetLayerRecursively(engine::UIRoot::kLayer);
    // Ownership moves to the registry and root is empty from here on, so the pointer to return is
    // looked up by path; the caller must not delete it.
    ResourceRegistry::RegisterTemplate(path, std::move(root));
    return ResourceRegistry::FindTemplate(path);
}

engine::UIPanel* Panel(GameObject* ui_root, const char* name, int depth) {
    auto* panel = Child(ui_root, name)->AddComponent<engine::UIPanel>();
    panel->depth = depth;
    return panel;
}

}  // namespace

void RegisterFlyoffTemplates(std::vector<ResourceRecords::ResourceMetaData>& rows) {
    RegisterHudSprites();
    for (const FlyoffKind& kind : kFlyoffs) {
        // This row ties the id to the path, and the next line ties the path to the template; both
        // must use the same string for an id to lead to its template.
        rows.emplace_back(kind.id, kind.path, "prefab");
        ResourceRegistry::RegisterTemplate(kind.path, FlyoffTemplate(kind));
    }
}

// Without a root nothing is built. Panels are created inside each manager's branch, so an absent
// manager leaves no empty panel behind.
void BuildFlyoffs(GameObject* ui_root, MainPage* page) {
    if (!ui_root)
        return;
    if (FlyoffManager* flyoffs = FlyoffManager::Instance()) {
        flyoffs->m_panel_transform_screens = Panel(ui_root, "FlyoffScreens", kScreensDepth)->transform();
        flyoffs->m_panel_transform_popups = Panel(ui_root, "FlyoffPopups", kPopupsDepth)->transform();
        engine::UIPanel* text_panel = Panel(ui_root, "FlyoffText", kTextDepth);
        auto* label = Child(text_panel->gameObject(), "flyoffText")->AddComponent<engine::UILabel>();
        label->set_fontSize(44);
        label->bold = true;
        label->overflow = engine::UILabel::Overflow::ResizeFreely;
        label->color = engine::Color{1.0f, 0.88f, 0.3f, 1.0f};
        label->effectStyle = engine::UILabel::Effect::Outline;
        label->effectColor = engine::Color{0.25f, 0.1f, 0.02f, 1.0f};
        label->effectDistance = {2, 2};
        label->set_depth(2);
        // Scaled to nothing, so the label stays unseen until a gain is shown; the burst below is
        // hidden through its alpha instead.
        label->transform()->set_localScale(Vector3::zero());
        flyoffs->flyoffText = label;
        auto* burst = Child(text_panel->gameObject(), "flyoffBurst")->AddComponent<engine::UISprite>();
        burst->set_spriteName("fx_burst");
        burst->SetDimensions(130, 130);
        burst->set_depth(1);
        burst->set_alpha(0.0f);
        flyoffs->flyoffBurst = burst;
        for (const FlyoffKind& kind : kFlyoffs) {
            const ResourceID id(kind.id);
            switch (kind.type) {
                case PlayerResourceType::DashPoint:
                    flyoffs->flyOffDashPoint = id;
                    break;
                case PlayerResourceType::PrimaryCurrency:
                    flyoffs->flyOffPrimaryCurrency = id;
                    break;
                case PlayerResourceType::PremiumCurrency:
                    flyoffs->flyOffPremiumCurrency = id;
                    break;
                case PlayerResourceType::XP:
                    flyoffs->flyOffXP = id;
                    break;
                case PlayerResourceType::RaiseWallCount:
                    flyoffs->flyOffCoinWall = id;
                    break;
                case PlayerResourceType::CoinShowerCount:
                    flyoffs->flyOffCoinShower = id;
                    break;
                case PlayerResourceType::DropGiantCount:
                    flyoffs->flyOffGiantCoin = id;
                    break;
                case PlayerResourceType::SpinWheelSpins:
                    flyoffs->flyOffWheelToken = id;
                    break;
                default:
                    break;
            }
        }
        // Only the coin and premium counters are taken from the page; with a null page those two
        // fields are left as they were.
        if (page) {
            flyoffs->m_widget_primary_currency = page->widgetPrimary;
            flyoffs->m_widget_premium_currency = page->widgetPremium;
        }
    }
    if (CollectResourcesManager* collect = CollectResourcesManager::Instance()) {
        collect->parentContainer = Panel(ui_root, "CollectContainer", kCollectDepth)->transform();
        for (const FlyoffKind& kind : kFlyoffs) {
            CollectConfig* config = collect->ConfigOf(kind.type);
            // A resource without a collect configuration is skipped before its icon template is
            // made, so no unused template is registered.
            if (!config)
                continue;
            config->Template = CollectIconTemplate(kind);
            config->minSpreadOutRotation = {0, 0, -40};
            config->maxSpreadOutRotation = {0, 0, 40};
        }
    }
}

}  // namespace content
