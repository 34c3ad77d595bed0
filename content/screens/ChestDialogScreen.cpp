#include "content/screens/ChestDialogScreen.h"

#include <string>

#include "app/gui/GUIManager.h"
#include "content/effects/FeedbackParticles.h"
#include "content/screens/RewardItemLayout.h"
#include "content/screens/ScreenKit.h"
#include "data/progression/WidgetPlayerResource.h"
#include "data/screens/GUILevelProgressBar.h"
#include "engine/core/Core.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "rewards/chests/ChestRewardDialog.h"
#include "rewards/chests/RewardItem.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using screenkit::Bar;
using screenkit::Child;
using screenkit::HudLabel;
using screenkit::ImpactTween;
using screenkit::Sprite;

// The dialog on the 720 x 1280 screen (origin at the centre, y up). The counters rest out of view
// beyond the edges by the dialog's slide offsets and come in to their slots for a gain: coins and
// premium currency over the main page's own counters, spins beside the level bar (which stands over
// the main page's), the three skill counts on the right, dash points at the bottom.
constexpr float kTopRowY = 592.0f;
constexpr float kCounterRowY = 512.0f;
constexpr float kSideCounterX = 268.0f;
constexpr float kDashCounterY = -560.0f;
constexpr int kDialogDepth = 40;
/// The screen's design size: the counters at rest lie beyond it.
constexpr float kDesignWidth = 720.0f, kDesignHeight = 1280.0f;
/// The cover's side in UI units: more than the visible area of any window shape.
constexpr int kCoverSize = 4000;
// The gain texts draw over the dialog, and under nothing of it.
constexpr int kGainTextDepth = 61;
const Color kHintColour{1.0f, 0.86f, 0.35f, 1.0f};

/// A counter in a slot at `slot`: the counter itself (what slides) rests at the slot's origin, a pill
/// with the resource's icon, where its gains land, and the amount.
WidgetPlayerResource* Counter(GameObject* parent, const std::string& name, PlayerResourceType type,
                              const std::string& icon, Vector3 slot, int width) {
    GameObject* holder = Child(parent, name + "Slot", slot);
    GameObject* go = Child(holder, name);
    Sprite(go, "Pill", "panel_hud", {0, 0, 0}, width, 58, 60);
    const float icon_x = -static_cast<float>(width) * 0.5f + 24.0f;
    engine::UISprite* icon_sprite = Sprite(go, "Icon", icon, {icon_x, 0, 0}, 56, 56, 62);
    auto* widget = go->AddComponent<WidgetPlayerResource>();
    widget->m_resource_type = type;
    widget->m_label = HudLabel(go, "Amount", {icon_x + 28.0f + (width - 76) * 0.5f, 1, 0}, 30, 63);
    widget->m_flyoff_destination = icon_sprite->transform();
    widget->m_flyoff_text_origin = Child(go, "TextOrigin", {icon_x + 16.0f, -54, 0})->transform();
    widget->m_impact_tween = ImpactTween(icon_sprite->gameObject());
    return widget;
}

/// The dash counter: a bar of the day's dash points under its icon; its holder is what slides.
void DashCounter(GameObject* root, ChestRewardDialog* dialog) {
    GameObject* slot = Child(root, "DashPointSlot", {0, kDashCounterY, 0});
    GameObject* target = Child(slot, "dashPointTarget");
    dialog->dashPointTarget = target->transform();
    GameObject* go = Child(target, "widgetDashPoint");
    Sprite(go, "Pill", "panel_hud", {0, 0, 0}, 420, 62, 60);
    engine::UISprite* icon = Sprite(go, "Icon", "icon_dash", {-180, 0, 0}, 58, 58, 62);
    auto* widget = go->AddComponent<WidgetPlayerResource>();
    widget->m_resource_type = PlayerResourceType::DashPoint;
    widget->progressBar = Bar(go, "Bar", {28, 0, 0}, 320, 26, "dash_fill", 61);
    widget->m_label = HudLabel(go, "Amount", {28, 1, 0}, 24, 63);
    widget->m_flyoff_destination = icon->transform();
    widget->m_flyoff_text_origin = Child(go, "TextOrigin", {-164, -54, 0})->transform();
    widget->m_impact_tween = ImpactTween(icon->gameObject());
    dialog->widgetDashPoint = widget;
}

/// The level bar between the top counters: the level's star and the XP fill.
GUILevelProgressBar* LevelBar(GameObject* root) {
    GameObject* go = Child(root, "GUILevelProgressBar", {-196, kTopRowY, 0});
    Sprite(go, "Pill", "panel_hud", {0, 0, 0}, 300, 58, 60);
    auto* bar = go->AddComponent<GUILevelProgressBar>();
    bar->icon = Sprite(go, "icon", "icon_level", {-112, 2, 0}, 74, 74, 63);
    bar->levelProgress = Bar(go, "levelProgress", {28, 0, 0}, 200, 24, "progress_fill", 61);
    bar->p_xp_bar_container = Child(go, "p_xp_bar_container", {-72, 0, 0})->transform();
    bar->p_xp_bar = Child(bar->p_xp_bar_container.get()->gameObject(), "p_xp_bar")
                        ->AddComponent<engine::ParticleSystem>();
    bar->label_CurrentLevel = HudLabel(go, "label_CurrentLevel", {-112, -2, 0}, 22, 64);
    bar->label_XP = HudLabel(go, "label_XP", {28, 0, 0}, 22, 64);
    return bar;
}

ChestRewardDialog::RewardView RewardWidget(GameObject* parent, const std::string& name, Vector3 position,
                                           int icon_size, int font_size) {
    ChestRewardDialog::RewardView view;
    GameObject* root = Child(parent, name, position);
    view.root = root;
    Sprite(root, "Back", "panel_window", {0, -8, 0}, icon_size + 70, icon_size + 70, 54);
    view.icon = Sprite(root, "Icon", "quest_chest", {0, 8, 0}, icon_size, icon_size, 55);
    view.label =
        HudLabel(root, "Description", {0, -static_cast<float>(icon_size) * 0.5f - 14.0f, 0}, font_size, 56);
    view.icon->gameObject()->SetActive(false);
    view.label->gameObject()->SetActive(false);
    // The reward item shows the reward itself: a resource's icon, or the model of a prize, coin or
    // badge piece, with its description below; a long description shrinks to the panel's width.
    GameObject* item_root = Child(root, "RewardItem");
    const float scale = static_cast<float>(icon_size) / 84.0f;  // the item's icon is 84 units
    item_root->transform()->set_localScale({scale, scale, scale});
    RewardItem* item = BuildRewardItem(item_root);
    if (engine::UISprite* icon = item->sprite_Icon.get())
        icon->set_depth(55);
    if (engine::UILabel* label = item->label_Description.get()) {
        label->set_fontSize(font_size * 84 / icon_size);
        label->overflow = engine::UILabel::Overflow::ShrinkContent;
        label->SetDimensions(static_cast<int>((icon_size + 50) / scale), font_size * 84 / icon_size + 8);
        label->set_depth(56);
        label->transform()->set_localPosition({0, -52, 0});
    }
    // A prize stands upright: tipped back a little only, and sized to the panel like the icons.
    if (engine::Transform* prize = item->prizeLocation.get()) {
        prize->set_localScale(prize->localScale() * 0.8f);
        prize->set_localEulerAngles({-20.0f, 0.0f, 0.0f});
        prize->set_localPosition({0.0f, -30.0f, prize->localPosition().z});
    }
    view.item = item;
    return view;
}

/// One of the safe's effects: soft sparks on the model layer, so they draw over the dialog with the
/// chest; inactive until the dialog plays it.
engine::GameObject* SafeEffect(GameObject* parent, const std::string& name, Vector3 at,
                               const ParticleLook& look) {
    engine::ParticleSystem* fx = AddUpwardParticles(parent, name, at, look);
    fx->useUnscaledTime = true;
    fx->gameObject()->SetLayerRecursively(GUIManager::MODEL_LAYER);
    fx->gameObject()->SetActive(false);
    return fx->gameObject();
}

void BuildSafeEffects(GameObject* root, ChestRewardDialog* dialog) {
    using Shape = engine::ParticleSystem::ShapeType;
    const Color gold{1.0f, 0.85f, 0.35f, 1.0f};
    ParticleLook appear;
    appear.shape = Shape::Sphere;
    appear.radius = 60.0f;
    appear.burst = 40;
    appear.duration = 0.6f;
    appear.lifetime = {0.4f, 0.8f};
    appear.speed = {180.0f, 420.0f};
    appear.size = {10.0f, 22.0f};
    appear.color = {gold, Color{1.0f, 1.0f, 0.8f, 1.0f}};
    appear.size_over_life = {1.0f, 0.2f};
    dialog->fx_ChestAppear_Safe = SafeEffect(root, "fx_ChestAppear_Safe", {0, 200, 200}, appear);
    ParticleLook open = appear;
    open.shape = Shape::Cone;
    open.angle = 28.0f;
    open.radius = 50.0f;
    open.burst = 50;
    open.speed = {420.0f, 760.0f};
    open.lifetime = {0.5f, 0.9f};
    dialog->fx_ChestOepn_Safe = SafeEffect(root, "fx_ChestOepn_Safe", {0, 260, 200}, open);
    ParticleLook sparkle;
    sparkle.shape = Shape::Box;
    sparkle.box = {380.0f, 120.0f, 1.0f};
    sparkle.rate = 14.0f;
    sparkle.duration = 2.0f;
    sparkle.loop = true;
    sparkle.lifetime = {0.8f, 1.4f};
    sparkle.speed = {20.0f, 60.0f};
    sparkle.size = {8.0f, 16.0f};
    sparkle.color = {Color{1.0f, 0.95f, 0.6f, 1.0f}, Color{0.7f, 0.85f, 1.0f, 1.0f}};
    dialog->fx_ChestDecoration_Safe = SafeEffect(root, "fx_ChestDecoration_Safe", {0, 230, 200}, sparkle);
}

}  // namespace

void BuildChestRewardDialog(GameObject* uiRoot, GUIManager* gui) {
    GameObject* root = uiRoot->CreateChild("ChestRewardDialog");
    auto* panel = root->AddComponent<engine::UIPanel>();
    panel->depth = kDialogDepth;
    auto* dialog = root->AddComponent<ChestRewardDialog>();
    dialog->panel = panel;
    dialog->flyoffTextDepth = kGainTextDepth;
    gui->allPopups.emplace_back(dialog);
    // An opaque cover over the whole screen of any shape (the main camera is off behind it, and the
    // main page's own counters would show through under the dialog's); the tap-anywhere button is a
    // clear area over it.
    Sprite(root, "Cover", "texture_cover", {0, 0, 0}, kCoverSize, kCoverSize, 50);
    GameObject* anywhere = Child(root, "button_Anywhere");
    anywhere->AddComponent<engine::UICollider>()->size = {static_cast<float>(kCoverSize),
                                                          static_cast<float>(kCoverSize)};
    dialog->button_Anywhere = anywhere->AddComponent<engine::UIButton>();
    // The chest model stands large above the reward it reveals.
    // It stands back from the UI plane: the model camera sees 100 units in front of the plane, less
    // than the enlarged chest is deep.
    // Low enough that its lid, swung open, stays clear of the counters at the top.
    dialog->chestLocation_Safe = Child(root, "chestLocation_Safe", {0, 120, 300})->transform();
    dialog->chestLocation_Safe->set_localScale({2.1f, 2.1f, 2.1f});
    dialog->chestLocation_Safe->set_localEulerAngles({-14.0f, -18.0f, 0.0f});
    dialog->chestPicture =
        Sprite(root, "chestPicture", "quest_chest", {0, 170, 0}, 260, 216, 53)->gameObject();
    dialog->label_RemainRewardsCount = HudLabel(root, "label_RemainRewardsCount", {175, 330, 0}, 48, 57);
    dialog->rewardCountLocationForSuitcase =
        Child(root, "rewardCountLocationForSuitcase", {250, -40, 0})->transform();
    dialog->rewardStartPoint = Child(root, "rewardStartPoint", {0, 160, 0})->transform();
    dialog->rewardLocation = Child(root, "rewardLocation", {0, -150, 0})->transform();
    dialog->rewardItem = RewardWidget(root, "rewardItem", {0, -150, 0}, 130, 34);
    // A granted resource bursts out of the widget's middle, over its panel: its count stands under
    // the panel, clear of the burst, outlined like the dialog's other texts.
    if (engine::UILabel* count = dialog->rewardItem.item->label_Description.get()) {
        count->transform()->set_localPosition({0, -104, 0});
        count->effectStyle = engine::UILabel::Effect::Outline;
        count->effectColor = Color{0.08f, 0.04f, 0.14f, 0.9f};
    }
    dialog->label_YouGot = HudLabel(root, "label_YouGot", {0, 400, 0}, 56, 57);
    dialog->label_YouGot->set_text("You got");
    dialog->label_Hint_Safe = HudLabel(root, "label_Hint_Safe", {0, -470, 0}, 36, 57);
    dialog->label_Hint_Suitcase = HudLabel(root, "label_Hint_Suitcase", {0, -440, 0}, 40, 57, kHintColour);
    dialog->label_Hint_Suitcase->set_text("Tap to open the case!");
    for (int i = 0; i < 6; ++i) {
        const Vector3 at{-220.0f + 220.0f * static_cast<float>(i % 3),
                         200.0f - 260.0f * static_cast<float>(i / 3), 0};
        dialog->finalRewardItems.push_back(
            RewardWidget(root, "finalRewardItem" + std::to_string(i), at, 100, 26));
    }
    BuildSafeEffects(root, dialog);
    // The counters it grants into, and the level bar. At rest the counters lie beyond the design
    // screen, which a wider or taller window would show: they draw through a panel clipped to it.
    GameObject* counters = Child(root, "Counters");
    auto* counter_panel = counters->AddComponent<engine::UIPanel>();
    counter_panel->depth = kDialogDepth + 1;
    counter_panel->clipping = engine::UIClipping::SoftClip;
    counter_panel->baseClipRegion = {0.0f, 0.0f, kDesignWidth, kDesignHeight};
    dialog->widgetPrimary = Counter(counters, "widgetPrimary", PlayerResourceType::PrimaryCurrency,
                                    "icon_coin", {-186, kCounterRowY, 0}, 316);
    dialog->widgetPremium = Counter(counters, "widgetPremium", PlayerResourceType::PremiumCurrency,
                                    "icon_cash", {176, kCounterRowY, 0}, 244);
    dialog->widgetSpin = Counter(counters, "widgetSpin", PlayerResourceType::SpinWheelSpins, "icon_spin",
                                 {150, kTopRowY, 0}, 150);
    dialog->widgetGiantCoin = Counter(counters, "widgetGiantCoin", PlayerResourceType::DropGiantCount,
                                      "icon_giant", {kSideCounterX, -290, 0}, 150);
    dialog->widgetCoinWall = Counter(counters, "widgetCoinWall", PlayerResourceType::RaiseWallCount,
                                     "icon_wall", {kSideCounterX, -360, 0}, 150);
    dialog->widgetCoinShower = Counter(counters, "widgetCoinShower", PlayerResourceType::CoinShowerCount,
                                       "icon_shower", {kSideCounterX, -430, 0}, 150);
    DashCounter(counters, dialog);
    dialog->levelProgressBar = LevelBar(root);
    gui->chestRewardDialog = dialog;
}

}  // namespace content
