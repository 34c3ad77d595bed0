/*
 * Creates the HUD's widgets in code and hands them to the main page by filling its handle fields.
 * BuildMainPageScreen is the way in: it registers the sprites, runs one builder for each band or
 * column, then switches the gated buttons off. The builders share small helpers for a round
 * button, a count badge and a currency counter, and pass results to one another only through the
 * page's fields. The left column has to be built before the right one, which hangs effects on the
 * left column's buttons.
 */
#include "content/screens/MainPageScreen.h"

#include <string>

#include "app/widgets/UIFlowLightCtl.h"
#include "content/screens/HudSprites.h"
#include "content/screens/RegenScreens.h"
#include "content/screens/ScreenKit.h"
#include "data/progression/WidgetPlayerResource.h"
#include "data/screens/GUILevelProgressBar.h"
#include "engine/core/Core.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "hud/page/MainPage.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using screenkit::Bar;
using screenkit::Child;
using screenkit::HudLabel;
using screenkit::ImpactTween;
using screenkit::MakeButton;
using screenkit::Sprite;

// The HUD's layout on the 720 x 1280 page (origin at the centre, y up). The top band holds two rows:
// level bar, VIP and option button; then the two currency counters.
constexpr float kTopRowY = 592.0f;
constexpr float kCounterRowY = 512.0f;
constexpr float kColumnX = 300.0f;
constexpr float kFirstSlotY = 360.0f;
constexpr float kSlotStep = 126.0f;
constexpr int kFeatureButtonSize = 104;
const Color kIncomeColour{1.0f, 0.86f, 0.3f, 1.0f};

/// A round HUD button with its icon and its name under it.
engine::UIButton* FeatureButton(GameObject* parent, const std::string& name, const std::string& icon,
                                const std::string& caption, Vector3 position, int size = kFeatureButtonSize) {
    // Depths rise through the button: face 20, icon 21, caption 23. CountBadge goes on from there
    // with 24 and 25, so a badge covers the caption too.
    engine::UISprite* face = Sprite(parent, name, "button_hud", position, size, size, 20);
    engine::UIButton* button = MakeButton(face);
    // 62 percent of the face in whole numbers: 104 gives 64 and 96 gives 59. The multiplication
    // comes first, as 62 / 100 alone would be 0.
    Sprite(face->gameObject(), "Icon", icon, {0, 4, 0}, size * 62 / 100, size * 62 / 100, 21);
    if (!caption.empty())
        HudLabel(face->gameObject(), "Caption", {0, -static_cast<float>(size) * 0.5f + 2.0f, 0}, 22, 23)
            ->set_text(caption);
    return button;
}

/// A red count badge on a button's top right corner; returns the badge and fills `label`.
GameObject* CountBadge(engine::UIButton* button, const char* name, engine::Handle<engine::UILabel>& label,
                       const char* sprite = "badge_red") {
    GameObject* badge = Sprite(button->gameObject(), name, sprite, {34, 34, 0}, 38, 38, 24)->gameObject();
    label = HudLabel(badge, "Count", {0, 0, 0}, 22, 25);
    badge->SetActive(false);
    return badge;
}

// Builds one currency pill and returns its widget; the icon's transform and the button come back
// through the two reference parameters. The pill itself is the button, while the widget sits on a
// child moved 16 to the right, so that the amount stands clear of the icon.
WidgetPlayerResource* Counter(MainPage* page, const std::string& name, PlayerResourceType type,
                              Vector3 position, int width, const char* icon,
                              engine::Handle<engine::Transform>& iconAnchor,
                              engine::Handle<engine::UIButton>& button) {
    GameObject* root = page->gameObject();
    engine::UISprite* pill = Sprite(root, name, "panel_hud", position, width, 62, 10);
    button = MakeButton(pill);
    GameObject* go = pill->gameObject();
    // The icon's centre is 26 in from the left end: a pill 316 wide gives -132, one 244 wide gives
    // -96. Being 60 wide, the icon juts out 4 past the pill.
    const float icon_x = -static_cast<float>(width) * 0.5f + 26.0f;
    engine::UISprite* icon_sprite = Sprite(go, "Icon", icon, {icon_x, 0, 0}, 60, 60, 12);
    iconAnchor = icon_sprite->transform();
    auto* widget = Child(go, "Widget", {16, 2, 0})->AddComponent<WidgetPlayerResource>();
    widget->m_resource_type = type;
    widget->m_label = HudLabel(widget->gameObject(), "Amount", {0, 0, 0}, 34, 13);
    widget->m_flyoff_destination = icon_sprite->transform();
    // The gain's text rises from under the icon to the icon's height.
    widget->m_flyoff_text_origin = Child(go, "TextOrigin", {icon_x + 20.0f, -56, 0})->transform();
    widget->m_impact_tween = ImpactTween(icon_sprite->gameObject());
    return widget;
}

// The bar's pill is 300 wide about -196, so it ends at -46; the VIP face starts at -3, and the
// option button, built later by BuildOptionPanel, at 255.
void BuildTopRow(MainPage* page) {
    GameObject* root = page->gameObject();
    // The level bar: the XP star with the level, the bar with the XP; tapping it opens the level page.
    engine::UISprite* pill = Sprite(root, "LevelBar", "panel_hud", {-196, kTopRowY, 0}, 300, 62, 10);
    page->button_Level = MakeButton(pill);
    GameObject* go = Child(pill->gameObject(), "GUILevelProgressBar");
    auto* bar = go->AddComponent<GUILevelProgressBar>();
    bar->icon = Sprite(go, "icon", "icon_level", {-112, 2, 0}, 78, 78, 14);
    bar->levelProgress = Bar(go, "levelProgress", {28, 0, 0}, 200, 26, "progress_fill", 11);
    // The container stands at the left end of the bar: the bar is centred on 28 and 200 wide, so
    // 28 - 100 = -72. Move the two together.
    bar->p_xp_bar_container = Child(go, "p_xp_bar_container", {-72, 0, 0})->transform();
    bar->p_xp_bar = Child(bar->p_xp_bar_container.get()->gameObject(), "p_xp_bar")
                        ->AddComponent<engine::ParticleSystem>();
    bar->label_CurrentLevel = HudLabel(go, "label_CurrentLevel", {-112, -2, 0}, 22, 15);
    bar->label_XP = HudLabel(go, "label_XP", {28, 0, 0}, 24, 15);
    page->levelProgressBar = bar;
    page->levelProgressLocation = bar->icon.get()->transform();

    engine::UISprite* vip = Sprite(root, "button_VIP", "button_hud", {38, kTopRowY, 0}, 82, 82, 20);
    page->button_VIP = MakeButton(vip);
    page->sprite_vipIcon = Sprite(vip->gameObject(), "sprite_vipIcon", "vip_0", {0, 0, 0}, 58, 58, 21);
    Sprite(vip->gameObject(), "Crown", "icon_crown", {0, 22, 0}, 36, 36, 22);
    HudLabel(vip->gameObject(), "Caption", {0, -38, 0}, 20, 23)->set_text("VIP");
}

void BuildCounters(MainPage* page) {
    page->widgetPrimary =
        Counter(page, "CoinCounter", PlayerResourceType::PrimaryCurrency, {-186, kCounterRowY, 0}, 316,
                "icon_coin", page->primaryCurrencyIcon, page->button_PrimaryCurrency);
    // Counter has just filled the button field; this line and the free-coin bar below depend on
    // that.
    page->primaryCurrencyLocation = page->button_PrimaryCurrency.get()->transform();
    page->widgetPremium =
        Counter(page, "CashCounter", PlayerResourceType::PremiumCurrency, {176, kCounterRowY, 0}, 244,
                "icon_cash", page->premiumCurrencyIconLocation, page->button_PremiumCurrency);
    GameObject* coins = page->button_PrimaryCurrency.get()->gameObject();
    // The next free coin fills the thin bar along the coin counter's foot.
    page->onlineRegenProgress = Bar(coins, "onlineRegenProgress", {20, -34, 0}, 220, 10, "progress_fill", 11);
    page->onlineRegenProgress.get()->set_value(0.0f);
    page->label_CoinIncrement = HudLabel(page->gameObject(), "label_CoinIncrement",
                                         {-100, kCounterRowY - 60, 0}, 30, 30, kIncomeColour);
}

void BuildLeftColumn(MainPage* page) {
    GameObject* root = page->gameObject();
    // Slot 0 is the top one and each further slot lies 126 lower: 360, 234, 108, -18, and -144 for
    // slot 4, where the promotion group goes.
    auto slot = [](int i) { return Vector3{-kColumnX, kFirstSlotY - kSlotStep * static_cast<float>(i), 0}; };
    page->button_DailyQuest = FeatureButton(root, "button_DailyQuest", "icon_quest", "Quests", slot(0));
    page->sceneObject_availabelChest =
        CountBadge(page->button_DailyQuest.get(), "sceneObject_availabelChest", page->label_ChestCount);
    page->sceneObject_DailyQuestTimer =
        Child(page->button_DailyQuest.get()->gameObject(), "Timer", {0, -74, 0});
    page->label_DailyQuestTimeRemaining =
        HudLabel(page->sceneObject_DailyQuestTimer.get(), "label_DailyQuestTimeRemaining", {0, 0, 0}, 20, 24);
    page->sceneObject_DailyQuestTimer.get()->SetActive(false);

    page->button_Prize = FeatureButton(root, "button_Prize", "icon_prize", "Prizes", slot(1));
    page->sceneObject_PrizeQuestCount =
        CountBadge(page->button_Prize.get(), "sceneObject_PrizeQuestCount", page->label_PrizeQuestCount);
    page->button_Badge = FeatureButton(root, "button_Badge", "icon_badge", "Badges", slot(2));
    page->sceneObject_availabelChestBadge =
        CountBadge(page->button_Badge.get(), "sceneObject_availabelChestBadge", page->label_ChestCountBadge);
    page->button_MachineTheme = FeatureButton(root, "button_MachineTheme", "icon_theme", "Themes", slot(3));
    engine::Handle<engine::UILabel> themes;
    CountBadge(page->button_MachineTheme.get(), "sceneObject_CachedThemes", themes, "badge_green");
    page->label_CachedThemeCount = themes;
    // The slide-in promotion group stands on the slot after the last shown button.
    page->leftBonusButtons = Child(root, "leftBonusButtons", slot(4))->transform();
    page->dailyQuestButtonLocation = page->button_DailyQuest.get()->transform();
    page->prizeButtonLocation = page->button_Prize.get()->transform();
    page->badgeButtonLocation = page->button_Badge.get()->transform();
    // The list holds pointers to the page's handles, so no handle is copied, and its order, top to
    // bottom, becomes the order in animationButtonsLeft.
    for (const auto* b :
         {&page->button_DailyQuest, &page->button_Prize, &page->button_Badge, &page->button_MachineTheme})
        page->animationButtonsLeft.emplace_back(b->get()->transform());
}

// Needs button_Prize and button_Badge to be set already: their handles are followed here without a
// check to attach the two effects. The pig stands level with slot 0 on the left.
void BuildRightColumn(MainPage* page) {
    GameObject* root = page->gameObject();
    page->button_PiggyBank =
        FeatureButton(root, "button_PiggyBank", "icon_piggy", "Piggy", {kColumnX, kFirstSlotY, 0});
    GameObject* pig = page->button_PiggyBank.get()->gameObject();
    // The flow light sweeps across the pig while it is full.
    engine::Transform* icon = pig->transform()->Find("Icon");
    // Find relies on FeatureButton naming its picture "Icon". If that name changes, the light goes
    // on the whole button instead of the pig's picture.
    auto* light = (icon ? icon->gameObject() : pig)->AddComponent<UIFlowLightCtl>();
    light->StopFlow();
    page->piggyBankFlowLightCtrl = light;
    page->piggyBankButtonLocation = page->button_PiggyBank.get()->transform();
    // The effect becomes a child of the pig's button, so it is out of sight while that button is
    // inactive.
    page->fx_PiggyBank = AddPiggyFillEffect(pig);
    page->fx_PrizeButton = Child(page->button_Prize.get()->gameObject(), "fx_PrizeButton")
                               ->AddComponent<engine::ParticleSystem>();
    page->fx_BadgeButton = Child(page->button_Badge.get()->gameObject(), "fx_BadgeButton")
                               ->AddComponent<engine::ParticleSystem>();
    page->animationButtonsRight.emplace_back(page->button_PiggyBank.get()->transform());
}

/// The option button, top right, and the panel that drops from it: slot machine, shop, settings, rate.
void BuildOptionPanel(MainPage* page) {
    GameObject* root = page->gameObject();
    const Vector3 at{kColumnX - 4.0f, kTopRowY, 0};
    // Behind the panel: the darkening of the screen and the full-screen tap that closes it.
    engine::UISprite* shade = Sprite(root, "sprite_CloseBG", "panel_mask", {0, 0, 0}, 3000, 3000, 40);
    shade->set_alpha(0.0f);
    page->sprite_CloseBG = shade;
    page->button_Anywhere = MakeButton(shade);
    page->button_Anywhere.get()->normalSprite.clear();

    // The panel's own x follows the option button's at set-up.
    GameObject* option_root = Child(root, "OptionRoot", {0, 420.0f, 0});
    auto* panel = Child(option_root, "optionPanel")->AddComponent<engine::UIPanel>();
    page->optionPanel = panel;
    // One parent for the background and the four buttons: moving it slides them all, while the
    // UIPanel around them stays put.
    GameObject* moving = Child(panel->gameObject(), "transform_Option");
    page->transform_Option = moving->transform();
    // 480 high about -186, so it runs from 54 down to -426. The buttons step by 116 from -10 to
    // -358 and, at 96 high, keep 16 free at the top and 20 at the foot.
    Sprite(moving, "Background", "panel_option", {0, -186, 0}, 124, 480, 41);
    page->button_Slot = FeatureButton(moving, "button_Slot", "icon_slot", "Slots", {0, -10, 0}, 96);
    // The lock's depth of 26 is above the count badge's 24 and 25, so it covers the badge where
    // the two overlap.
    page->sprite_SlotLock =
        Sprite(page->button_Slot.get()->gameObject(), "sprite_SlotLock", "icon_lock", {30, 26, 0}, 40, 40, 26)
            ->gameObject();
    page->sceneObject_SlotAvailable =
        CountBadge(page->button_Slot.get(), "sceneObject_SlotAvailable", page->label_slotSpinsCount);
    page->button_Shop = FeatureButton(moving, "button_Shop", "icon_shop", "Shop", {0, -126, 0}, 96);
    page->button_Setting =
        FeatureButton(moving, "button_Setting", "icon_settings", "Settings", {0, -242, 0}, 96);
    page->button_RateUs = FeatureButton(moving, "button_RateUs", "icon_rate", "Rate", {0, -358, 0}, 96);
    // FeatureButton gives the depths of the HUD columns, which would put these buttons under the
    // shade at 40 and the panel's background at 41. Adding 22 lifts a face from 20 to 42 and the
    // lock from 26 to 48. The loop must come after the parts it is to lift.
    for (const auto* b :
         {&page->button_Slot, &page->button_Shop, &page->button_Setting, &page->button_RateUs})
        for (engine::UIWidget* w : b->get()->gameObject()->GetComponentsInChildren<engine::UIWidget>())
            w->set_depth(w->depth() + 22);

    engine::UISprite* open = Sprite(root, "button_OpenOption", "button_hud", at, 82, 82, 44);
    page->button_OpenOption = MakeButton(open);
    Sprite(open->gameObject(), "Icon", "icon_menu", {0, 0, 0}, 46, 46, 45);
    page->sprite_SlotHint =
        Sprite(open->gameObject(), "sprite_SlotHint", "badge_red", {28, 28, 0}, 26, 26, 46)->gameObject();
    page->sprite_Close =
        Sprite(open->gameObject(), "sprite_Close", "icon_close", {0, 0, 0}, 46, 46, 47)->gameObject();
    // Same place and size as the open button but higher, 48 and 49 against 44 to 47, so it covers
    // that button whenever it is shown.
    engine::UISprite* close = Sprite(root, "button_CloseOption", "button_hud", at, 82, 82, 48);
    page->button_CloseOption = MakeButton(close);
    Sprite(close->gameObject(), "Icon", "icon_close", {0, 0, 0}, 46, 46, 49);
    page->animationButtonsRight.emplace_back(open->transform());
}

}  // namespace

// Does nothing for a null page. Call it once per page: the builders append to the two animation
// lists and add children without looking for earlier ones.
void BuildMainPageScreen(MainPage* page) {
    if (!page)
        return;
    RegisterHudSprites();
    BuildTopRow(page);
    BuildCounters(page);
    BuildLeftColumn(page);
    BuildRightColumn(page);
    BuildOptionPanel(page);
    // Until their level or first prize, the gated buttons wait hidden (the page's set-up shows them).
    for (const auto* b : {&page->button_DailyQuest, &page->button_Prize, &page->button_Badge,
                          &page->button_MachineTheme, &page->button_PiggyBank})
        b->get()->gameObject()->SetActive(false);
}

}  // namespace content
