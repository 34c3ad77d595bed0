#include "content/screens/MachinePopups.h"

#include <memory>
#include <string>
#include <vector>

#include "app/framework/resources/ResourceRegistry.h"
#include "app/framework/resources/SpawnPoolManager.h"
#include "app/gui/GUIManager.h"
#include "content/screens/ScreenKit.h"
#include "engine/core/Core.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteCatalogue.h"
#include "hud/page/Popup.h"
#include "hud/page/PopupManager.h"
#include "hud/page/PopupNumber.h"
#include "hud/page/PopupNumberManager.h"

namespace content {
namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::Color;
using engine::GameObject;
using engine::Vector3;
using screenkit::Child;
using screenkit::Sprite;
using screenkit::Star;
using Location = PopupManager::PopupLocations;

constexpr const char* kStyle = "OriginalMachine";
constexpr const char* kShowUpEffect = "PopupShowUpGlow";
// The banner pops in, stays, and shrinks away; its end is where prize and badge models fly off.
constexpr float kBannerSeconds = 2.0f;
// A little longer than the banner, so a waiting popup follows right after the banner has gone.
constexpr float kDisplaySeconds = 2.1f;
constexpr int kBannerWidth = 360;
constexpr float kIconSize = 52.0f;
constexpr float kIconStep = 15.0f;
constexpr float kIconsLeft = -kBannerWidth * 0.5f + 32.0f;
constexpr int kBannerHeight = 92;
constexpr int kMaxStars = 5;

const Color kBannerText{1.0f, 0.97f, 0.86f, 1.0f};
const Color kBannerOutline{0.30f, 0.10f, 0.02f, 1.0f};

struct PopupPlace {
    Location location;
    Vector3 position;
};

// Around the machine on the virtual 720 x 1280 screen: the coin bonus banners over the lower right of
// the field, next to the special-coin light; the coin walls over the lower left; item banners over the
// middle of the field.
constexpr PopupPlace kPlaces[] = {
    {Location::Center, {0, 120, 0}},         {Location::BottomLeft, {-150, -170, 0}},
    {Location::BottomRight, {150, -170, 0}}, {Location::MysteryBox, {0, 60, 0}},
    {Location::Badge, {0, 40, 0}},           {Location::Key, {0, 40, 0}},
};

struct BannerLook {
    const char* id;
    const char* title;
    const char* icon;
    int icons;  // how many icons the banner shows beside its title
    Color top, bottom;
    int priority;
    float cooldown;
    bool isBadge;
};

const Color kGoldTop{1.0f, 0.82f, 0.25f, 1.0f}, kGoldBottom{0.86f, 0.45f, 0.06f, 1.0f};
const Color kRedTop{1.0f, 0.45f, 0.35f, 1.0f}, kRedBottom{0.75f, 0.12f, 0.18f, 1.0f};
const Color kBlueTop{0.45f, 0.78f, 1.0f, 1.0f}, kBlueBottom{0.16f, 0.32f, 0.85f, 1.0f};
const Color kGreenTop{0.50f, 0.95f, 0.55f, 1.0f}, kGreenBottom{0.10f, 0.55f, 0.30f, 1.0f};
const Color kVioletTop{0.85f, 0.55f, 1.0f, 1.0f}, kVioletBottom{0.45f, 0.18f, 0.75f, 1.0f};

// The coin bonus banners climb in priority, so a bigger batch is never cut off by a smaller one.
const BannerLook kPopups[] = {
    {"SingleCoin", "Coin!", "icon_coin", 1, kGoldTop, kGoldBottom, 0, 0.0f, false},
    {"DoubleCoin", "Double Coin!", "icon_coin", 2, kGoldTop, kGoldBottom, 1, 0.0f, false},
    {"TripleCoin", "Triple Coin!", "icon_coin", 3, kGoldTop, kGoldBottom, 2, 0.0f, false},
    {"CoinAttack", "Coin Attack!", "icon_coin", 3, kRedTop, kRedBottom, 3, 0.0f, false},
    {"CoinWalls", "Coin Walls!", "icon_coin", 1, kBlueTop, kBlueBottom, 0, 0.0f, false},
    {"BonusXP", "Bonus XP!", "icon_xp", 1, kBlueTop, kBlueBottom, 0, 0.0f, false},
    {"CashCoin", "Premium Coin!", "icon_cash", 1, kGreenTop, kGreenBottom, 0, 0.0f, false},
    {"MysteryBox", "Mystery Box!", "icon_chest", 1, kVioletTop, kVioletBottom, 0, 0.0f, false},
    {"BadgePopup", "Badge Piece!", "popup_star", 0, kVioletTop, kVioletBottom, 0, 0.0f, true},
};

void RegisterPopupSprites() {
    engine::UISpriteCatalogue& atlas = *engine::UISpriteCatalogue::Default();
    if (atlas.Find("popup_glow"))
        return;
    atlas.AddCircle("popup_glow", 96, Color{1.0f, 0.92f, 0.55f, 0.45f}, 6.0f, Color{1.0f, 0.98f, 0.8f, 0.8f});
    atlas.AddPolygon("popup_star", 64, 64, Star(5, 0.44f), Color{1.0f, 0.85f, 0.2f, 1.0f});
}

void RegisterBannerSprite(const BannerLook& look) {
    engine::UISpriteCatalogue& atlas = *engine::UISpriteCatalogue::Default();
    const std::string name = std::string("popup_banner_") + look.id;
    if (!atlas.Find(name))
        atlas.AddGradient(name, 128, 64, look.top, look.bottom, 22.0f);
}

engine::UILabel* Title(GameObject* parent, const std::string& text, Vector3 position, int size) {
    engine::UILabel* label = screenkit::Label(parent, "Title", position, size, 4, text);
    label->effectStyle = engine::UILabel::Effect::Outline;
    label->effectColor = kBannerOutline;
    label->effectDistance = {2, 2};
    label->color = kBannerText;
    return label;
}

void SetLayers(GameObject* object) {
    object->set_layer(engine::UIRoot::kLayer);
    for (const auto& child : object->children())
        SetLayers(child.get());
}

/// Scale X and Y of the object at `path` through the points.
void ScaleCurve(engine::AnimationClip& clip, const std::string& path,
                const std::vector<std::pair<float, float>>& points) {
    const AnimationCurve curve = AnimationCurve::FromPoints(points, AnimationCurve::Interpolation::Smooth);
    clip.SetCurve(path, AnimatedProperty::LocalScaleX, curve);
    clip.SetCurve(path, AnimatedProperty::LocalScaleY, curve);
}

engine::AnimationEvent ClipEvent(float time, const char* function) {
    engine::AnimationEvent event;
    event.time = time;
    event.functionName = function;
    return event;
}

std::shared_ptr<engine::AnimationClip> BannerClip(bool model_flies) {
    auto clip = std::make_shared<engine::AnimationClip>("Popup");
    const std::vector<std::pair<float, float>> pop{
        {0.0f, 0.0f}, {0.16f, 1.18f}, {0.3f, 1.0f}, {kBannerSeconds - 0.3f, 1.0f}, {kBannerSeconds, 0.0f}};
    ScaleCurve(*clip, "Banner", pop);
    // A flying model pops in with the banner and stays for its flight; else it leaves with the banner.
    if (model_flies)
        ScaleCurve(*clip, "Model", {{0.0f, 0.0f}, {0.2f, 1.25f}, {0.35f, 1.0f}});
    else
        ScaleCurve(*clip, "Model", pop);
    clip->AddEvent(ClipEvent(0.06f, Popup::SHOW_UP_EVENT));
    clip->AddEvent(ClipEvent(kBannerSeconds, Popup::ANIMATION_COMPLETE_EVENT));
    clip->set_length(kBannerSeconds);
    return clip;
}

void AddStars(Popup* popup, GameObject* model) {
    auto* grid = Child(model, "grid", {0, -58, 0})->AddComponent<engine::UIGrid>();
    grid->cellWidth = 40.0f;
    grid->pivot = engine::UIPivot::Center;
    popup->grid = grid;
    GameObject* unused = Child(model, "unusedContainer");
    unused->SetActive(false);
    popup->unusedContainer = unused->transform();
    for (int i = 0; i < kMaxStars; ++i)
        popup->stars.emplace_back(
            Sprite(unused, "star" + std::to_string(i), "popup_star", {0, 0, 0}, 36, 36, 6));
}

std::unique_ptr<GameObject> PopupTemplate(const BannerLook& look) {
    RegisterBannerSprite(look);
    auto root = GameObject::CreateTemplate(look.id);
    auto* popup = root->AddComponent<Popup>();
    popup->m_popup_id = look.id;
    popup->m_popup_display_time = kDisplaySeconds;
    popup->m_override_priority = look.priority;
    popup->m_cooldown_time = look.cooldown;
    popup->isBadge = look.isBadge;
    GameObject* banner = Child(root.get(), "Banner");
    Sprite(banner, "Background", std::string("popup_banner_") + look.id, {0, 0, 0}, kBannerWidth,
           kBannerHeight, 2);
    // The icons stand at the banner's left end, the title centred in the room to their right.
    const float icons_right = kIconsLeft + kIconStep * static_cast<float>(look.icons - 1) + kIconSize * 0.5f;
    const float title_x = look.icons > 0 ? (icons_right + kBannerWidth * 0.5f) * 0.5f : 0.0f;
    Title(banner, look.title, {title_x, 0, 0}, 34);
    GameObject* model = Child(root.get(), "Model", {look.isBadge ? 0.0f : kIconsLeft, 0, 0});
    popup->modelObject = model->transform();
    if (look.isBadge) {
        model->transform()->set_localPosition({0, 92, 0});
        Sprite(model, "Icon", "popup_star", {0, 0, 0}, 88, 88, 5);
        AddStars(popup, banner);
        popup->templateLocation = Child(model, "templateLocation")->transform();
    }
    for (int i = 0; i < look.icons; ++i)
        Sprite(model, "Icon" + std::to_string(i), look.icon, {18.0f * static_cast<float>(i), 0, 0}, 58, 58,
               5 + i);
    popup->location_ShowUp = Child(root.get(), "location_ShowUp", {0, 0, 0})->transform();
    popup->location_Tail = Child(root.get(), "location_Tail")->transform();
    if (const GameObject* glow = ResourceRegistry::FindTemplate(std::string("Popups/") + kShowUpEffect))
        popup->fx_ShowUpTemplate = const_cast<GameObject*>(glow);
    auto* animation = root->AddComponent<engine::Animation>();
    animation->clip = BannerClip(look.isBadge);
    animation->AddClip(animation->clip);
    animation->playAutomatically = true;
    popup->popupAnimation = animation;
    // Sampled at its start: a template shows nothing before its clip has run.
    animation->clip->SampleAnimation(root.get(), 0.0f);
    SetLayers(root.get());
    return root;
}

/// The glow behind a banner as it pops in: grows and goes out.
std::unique_ptr<GameObject> ShowUpGlowTemplate() {
    auto root = GameObject::CreateTemplate(kShowUpEffect);
    auto* glow = root->AddComponent<engine::UISprite>();
    glow->set_spriteName("popup_glow");
    glow->SetDimensions(360, 150);
    glow->set_depth(1);
    auto clip = std::make_shared<engine::AnimationClip>("Glow");
    ScaleCurve(*clip, "", {{0.0f, 0.3f}, {0.35f, 1.25f}, {0.5f, 1.4f}});
    clip->SetCurve("", AnimatedProperty::Active,
                   AnimationCurve::FromPoints({{0.0f, 1.0f}, {0.49f, 1.0f}, {0.5f, 0.0f}},
                                              AnimationCurve::Interpolation::Constant));
    clip->set_length(0.5f);
    auto* animation = root->AddComponent<engine::Animation>();
    animation->clip = clip;
    animation->AddClip(clip);
    SetLayers(root.get());
    return root;
}

void RegisterPopupTemplates() {
    ResourceRegistry::RegisterTemplate(std::string("Popups/") + kShowUpEffect, ShowUpGlowTemplate());
    for (const BannerLook& look : kPopups)
        ResourceRegistry::RegisterTemplate(
            std::string(PopupManager::POPUP_PATH_ROOT) + kStyle + "/" + look.id, PopupTemplate(look));
    if (SpawnPoolManager* pools = SpawnPoolManager::Instance()) {
        SpawnPoolManager::SpawnPoolElement glow;
        glow.templateToSpawn = ResourceRegistry::FindTemplate(std::string("Popups/") + kShowUpEffect);
        glow.amountToSpawn = 3;
        pools->spawnPoolElements.push_back(std::move(glow));
    }
}

void BuildPlaces(GameObject* layer) {
    PopupManager* popups = PopupManager::Instance();
    if (!popups)
        return;
    popups->m_popup_location_data.clear();
    for (const PopupPlace& place : kPlaces) {
        GameObject* target =
            Child(layer, "Popups_" + std::to_string(static_cast<int>(place.location)), place.position);
        popups->m_popup_location_data.push_back({place.location, target->transform()});
    }
}

void BuildPopupNumbers(GameObject* ui_root, GUIManager* gui) {
    // At the UI root's origin, so a point of the GUI manager's space is a local point here.
    GameObject* holder = ui_root->CreateChild("PopupNumberManager");
    // Under the pages and dialogs: a level-up a payout brings covers the numbers.
    holder->AddComponent<engine::UIPanel>()->depth = -1;
    auto* manager = holder->AddComponent<PopupNumberManager>();
    GameObject* pool = Child(holder, "PopupNumberPool");
    manager->PopupNumberPool = pool->transform();
    auto number_template = GameObject::CreateTemplate("PopupNumber");
    auto* number = number_template->AddComponent<PopupNumber>();
    auto* label = number_template->AddComponent<engine::UILabel>();
    label->set_fontSize(60);
    label->overflow = engine::UILabel::Overflow::ResizeFreely;
    label->effectStyle = engine::UILabel::Effect::Outline;
    label->effectColor = Color{0.02f, 0.2f, 0.05f, 1.0f};
    label->effectDistance = {3, 3};
    label->set_depth(1);
    number->label = label;
    // About 120 UI units a second: the number clears the coin it rose from before it has faded.
    number->FloatUpwardSpeed = 2.0f;
    SetLayers(number_template.get());
    manager->popupNumberTemplate = number;
    ResourceRegistry::RegisterTemplate("Popups/PopupNumber", std::move(number_template));
    gui->popupNumberManager = manager;
}

}  // namespace

void BuildMachinePopups(GameObject* ui_root, GUIManager* gui) {
    if (!ui_root || !gui)
        return;
    RegisterPopupSprites();
    RegisterPopupTemplates();
    GameObject* layer = ui_root->CreateChild("MachinePopups");
    // Over the machine, under the HUD's pages and dialogs.
    layer->AddComponent<engine::UIPanel>()->depth = -1;
    BuildPlaces(layer);
    BuildPopupNumbers(ui_root, gui);
}

}  // namespace content
