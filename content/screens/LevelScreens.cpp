#include "content/screens/LevelScreens.h"

#include "content/screens/RewardItemLayout.h"
#include "content/screens/ScreenKit.h"

#include <string>

#include "app/gui/GUIManager.h"
#include "app/widgets/Zv_DragScrollView.h"
#include "data/config/DataManager.h"
#include "data/progression/WidgetPlayerResource.h"
#include "data/screens/GUILevelProgressBar.h"
#include "data/screens/LevelPage.h"
#include "data/screens/LevelUpDialog.h"
#include "data/screens/VIPContent.h"
#include "data/screens/VIPDialog.h"
#include "data/screens/VIPListItem.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteCatalogue.h"
#include "engine/ui/UITexture.h"
#include "hud/page/MainPage.h"
#include "machine/themes/GUIMachineThemeDisplay.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;
using screenkit::AddScreen;
using screenkit::Button;
using screenkit::Child;
using screenkit::Label;
using screenkit::Sprite;

// Layout of the virtual 720 x 1280 screen, in UI units.
constexpr int kVipLevels = 8;
constexpr float kVipItemWidth = 560.0f;
constexpr float kVipRowHeight = 56.0f;
constexpr float kPageDotSpacing = 30.0f;
constexpr float kVipListHeight = 760.0f;
constexpr int kVipWindowWidth = 640, kVipWindowHeight = 1140;
// Over the HUD and under the shop, which the dialog's rows may open.
constexpr int kVipDialogDepth = 18;

/// The level and VIP bars: background and fill both at the default depth, the fill drawn over by order.
engine::UIProgressBar* ProgressBar(GameObject* parent, const std::string& name, Vector3 position, int width) {
    GameObject* go = Child(parent, name, position);
    Sprite(go, "Background", "progress_background", {0, 0, 0}, width, 24);
    engine::UISprite* fill = Sprite(go, "Foreground", "progress_fill", {0, 0, 0}, width, 24);
    fill->type = engine::UISprite::Type::Filled;
    auto* bar = go->AddComponent<engine::UIProgressBar>();
    bar->foregroundWidget = fill->gameObject();
    return bar;
}

/// A texture widget `width` wide showing the whole texture of a catalogue sprite (the level-up dialog's
/// backgrounds are texture widgets whose height the dialog sets for its two layouts).
engine::UITexture* Background(GameObject* parent, const std::string& name, const std::string& sprite,
                              int width) {
    auto* texture = Child(parent, name)->AddComponent<engine::UITexture>();
    if (const engine::UISpriteData* data = engine::UISpriteCatalogue::Default()->Find(sprite))
        texture->set_mainTexture(data->texture);
    texture->SetDimensions(width, 560);
    return texture;
}

/// A one-theme display: the theme's drawing, its unlock level below it and a lock over the drawing.
void BuildThemeDisplay(GameObject* target) {
    constexpr int kWidth = 288, kHeight = 180;
    auto* drawing = Child(target, "drawing")->AddComponent<engine::UITexture>();
    drawing->SetDimensions(kWidth, kHeight);
    drawing->set_depth(2);
    Label(target, "unlockLevel", {0, -kHeight / 2 - 26, 0}, 28)->set_depth(3);
    GameObject* lock = Child(target, "lock");
    Sprite(lock, "Shade", "panel_mask", {0, 0, 0}, kWidth, kHeight)->set_depth(4);
    engine::UILabel* text = Label(lock, "Text", {0, 0, 0}, 40);
    text->set_text("LOCKED");
    text->set_depth(5);
}

MachineThemeDisplayFactory ThemeDisplayFactory() {
    return [](GameObject* target) -> std::shared_ptr<MachineThemeDisplayView> {
        auto display = std::make_shared<GUIMachineThemeDisplay>();
        display->Initialize(target);
        return display;
    };
}

/// A reward entry: an icon with its amount label; the label's parent is the entry laid out in a row.
engine::UILabel* RewardEntry(GameObject* row, const std::string& name, const std::string& icon) {
    GameObject* entry = Child(row, name);
    Sprite(entry, "Icon", icon, {0, 20, 0}, 80, 80);
    return Label(entry, "Amount", {0, -40, 0}, 30);
}

/// A currency counter on its button: the resource's icon at the left end, the amount beside it.
WidgetPlayerResource* ResourceWidget(GameObject* parent, const std::string& name, PlayerResourceType type,
                                     const std::string& icon, Vector3 position) {
    GameObject* go = Child(parent, name, position);
    Sprite(go, "Icon", icon, {-80, 0, 0}, 50, 50, 1);
    auto* widget = go->AddComponent<WidgetPlayerResource>();
    widget->m_resource_type = type;
    widget->m_label = Label(go, "Amount", {20, 0, 0}, 30, 1);
    return widget;
}

/// A VIP badge: the level's disc, whose sprite the screens set, with the VIP crown on it.
engine::UISprite* VipBadge(GameObject* parent, const std::string& name, Vector3 position, int size) {
    engine::UISprite* badge = Sprite(parent, name, "vip_0", position, size, size);
    const int crown = size * 60 / 100;
    Sprite(badge->gameObject(), "Crown", "icon_crown", {0, 0, 0}, crown, crown, badge->depth() + 1);
    return badge;
}

void BuildLevelPage(GameObject* uiRoot, GUIManager* gui) {
    auto* page = AddScreen<LevelPage>(uiRoot, "LevelPage", gui);
    GameObject* root = page->gameObject();
    // The page's window: the page reads over the lit machine.
    engine::UISprite* page_window = Sprite(root, "Window", "panel_window", {0, 0, 0}, 690, 1250);
    page_window->set_depth(-2);
    page_window->type = engine::UISprite::Type::Sliced;  // corners and border at their drawn size
    page->backButton = Button(root, "button_back", "button_back", {-300, 580, 0}, 80, 80);
    Label(page->backButton->gameObject(), "Arrow", {0, 0, 0}, 40, 1)->set_text("<");
    page->button_PrimaryCurrency =
        Button(root, "button_PrimaryCurrency", "button_PrimaryCurrency", {-150, 580, 0}, 220, 60);
    page->button_PremiumCurrency =
        Button(root, "button_PremiumCurrency", "button_PremiumCurrency", {150, 580, 0}, 220, 60);
    page->widgetCoin = ResourceWidget(page->button_PrimaryCurrency->gameObject(), "widgetCoin",
                                      PlayerResourceType::PrimaryCurrency, "icon_coin", {0, 0, 0});
    page->widgetCash = ResourceWidget(page->button_PremiumCurrency->gameObject(), "widgetCash",
                                      PlayerResourceType::PremiumCurrency, "icon_cash", {0, 0, 0});
    GameObject* title = Child(root, "Title", {0, 400, 0});
    page->sprite_IconLevel = Sprite(title, "sprite_IconLevel", "icon_level", {0, 0, 0}, 90, 90);
    page->sprite_TitleLevel = Sprite(title, "sprite_TitleLevel", "title_level", {0, 0, 0}, 200, 60);
    Label(page->sprite_TitleLevel->gameObject(), "Text", {0, 2, 0}, 36, 1)->set_text("LEVEL");
    page->label_Level = Label(title, "label_Level", {0, 0, 0}, 48);
    page->levelProgress = ProgressBar(root, "levelProgress", {0, 300, 0}, 500);
    page->label_NextLevelXP = Label(root, "label_NextLevelXP", {0, 300, 0}, 30);
    page->sprite_vipIcon = VipBadge(root, "sprite_vipIcon", {250, 400, 0}, 90);
    GameObject* rewards = Child(root, "rewardContainer");
    page->rewardContainer = rewards->transform();
    GameObject* first = Child(rewards, "FirstRow", {0, 0, 0});
    page->label_CoinAmount = RewardEntry(first, "Coin", "icon_coin");
    page->label_Cash = RewardEntry(first, "Cash", "icon_cash");
    page->label_VipPointAmount = RewardEntry(first, "VipPoint", "icon_vippoint");
    GameObject* second = Child(rewards, "SecondRow", {0, -160, 0});
    page->label_ExtraCoinAmount = RewardEntry(second, "ExtraCoin", "icon_coin");
    page->label_ExtraCash = RewardEntry(second, "ExtraCash", "icon_cash");
    page->themeDisplayObject = Child(root, "themeDisplayObject", {0, -350, 0});
    BuildThemeDisplay(page->themeDisplayObject.get());
    page->machineThemeDisplayFactory = ThemeDisplayFactory();
    page->rewardPositionNoNewMachine = {0, -100, 0};
    page->rewardPositionHasNewMachine = {0, 80, 0};
    gui->levelPage = page;
}

void BuildLevelUpDialog(GameObject* uiRoot, GUIManager* gui) {
    auto* dialog = AddScreen<LevelUpDialog>(uiRoot, "LevelUpDialog", gui);
    GameObject* root = dialog->gameObject();
    // The window and the lighter band behind the rewards; the dialog sets their heights and places.
    dialog->bg01 = Background(root, "bg01", "panel_levelup", 600);
    dialog->bg02 = Background(root, "bg02", "panel_levelup_band", 520);
    dialog->top = Child(root, "top")->transform();
    dialog->bottom = Child(root, "bottom")->transform();
    // A ribbon over the window's top edge with the title and the new level.
    GameObject* top = dialog->top.get()->gameObject();
    Sprite(top, "ribbon", "title_level", {0, 30, 0}, 440, 170)->set_depth(3);
    engine::UILabel* title = Label(top, "label_Title", {0, 70, 0}, 44);
    title->set_text("Level up!");
    title->set_depth(4);
    dialog->label_level = Label(top, "label_level", {0, -10, 0}, 64);
    dialog->label_level->set_depth(4);
    dialog->grid = Child(root, "grid")->AddComponent<engine::UIGrid>();
    dialog->grid->cellWidth = 128.0f;  // four rewards fit the band
    dialog->grid->pivot = engine::UIPivot::Center;
    GameObject* grid = dialog->grid->gameObject();
    dialog->label_CoinAmount = RewardEntry(grid, "Coin", "icon_coin");
    dialog->label_CashAmount = RewardEntry(grid, "Cash", "icon_cash");
    dialog->label_VipPointAmount = RewardEntry(grid, "VipPoint", "icon_vippoint");
    dialog->unuseContainer = Child(root, "unuseContainer")->transform();
    // The level's chest reward in the reward row: its coin's model turning in the interface (the coins
    // drop onto the machine when collected), or its icon, over its description.
    dialog->rewardItem = Child(dialog->unuseContainer.get()->gameObject(), "rewardItem");
    BuildRewardItem(dialog->rewardItem.get());
    // With a theme to come the window grows downwards: the theme sits below the rewards.
    dialog->machineThemeDisplayObject = Child(root, "machineThemeDisplayObject", {0, -260, 0});
    BuildThemeDisplay(dialog->machineThemeDisplayObject.get());
    dialog->machineThemeDisplayFactory = ThemeDisplayFactory();
    dialog->collectResourcesOriginalLcoation = Child(root, "collectResourcesOriginalLcoation")->transform();
    dialog->button_collect =
        Button(dialog->bottom.get()->gameObject(), "button_collect", "button_collect", {0, 0, 0}, 260, 90);
    Label(dialog->button_collect->gameObject(), "label_Collect", {0, 0, 0}, 36)->set_text("Collect");
    // A: without a machine theme; B: with one, which needs the taller window.
    dialog->bg_01_DisplayConfig_A = {560, 0.0f};
    dialog->bg_01_DisplayConfig_B = {820, -130.0f};
    dialog->bg_02_DisplayConfig_A = {300, -40.0f};
    dialog->bg_02_DisplayConfig_B = {300, 60.0f};
    dialog->topYPos_A = 240.0f;
    dialog->topYPos_B = 370.0f;
    dialog->bottomYPos_A = -240.0f;
    dialog->bottomYPos_B = -500.0f;
    dialog->collectOriginYPosA = 0.0f;
    dialog->collectOriginYPosB = 100.0f;
    gui->levelUpDialog = dialog;
}

VIPListItem* BuildVipItemTemplate(GameObject* grid) {
    GameObject* go = Child(grid, "0");
    auto* item = go->AddComponent<VIPListItem>();
    item->label_name = Label(go, "label_name", {40, 300, 0}, 36);
    item->vipItem = Child(go, "vipItem", {0, 300, 0})->transform();
    item->sprite_icon = VipBadge(item->vipItem.get()->gameObject(), "sprite_icon", {0, 0, 0}, 70);
    auto* rows = Child(go, "grid", {0, 220, 0})->AddComponent<engine::UIGrid>();
    rows->arrangement = engine::UIGrid::Arrangement::Vertical;
    rows->cellWidth = kVipItemWidth;
    rows->cellHeight = kVipRowHeight;
    item->grid = rows;
    GameObject* row = Child(rows->gameObject(), "content");
    auto* content = row->AddComponent<VIPContent>();
    content->texture_background = Child(row, "texture_background")->AddComponent<engine::UITexture>();
    content->texture_background->SetDimensions(static_cast<int>(kVipItemWidth),
                                               static_cast<int>(kVipRowHeight));
    // The name from the row's left edge, the value to its right edge.
    content->label_name = Label(row, "label_name", {-kVipItemWidth / 2 + 20, 0, 0}, 26);
    content->label_name.get()->set_pivot(engine::UIPivot::Left);
    content->label_value = Label(row, "label_value", {kVipItemWidth / 2 - 20, 0, 0}, 26);
    content->label_value.get()->set_pivot(engine::UIPivot::Right);
    item->vipContentTemplate = content;
    return item;
}

void BuildVipDialog(GameObject* uiRoot, GUIManager* gui) {
    auto* dialog = AddScreen<VIPDialog>(uiRoot, "VIPDialog", gui);
    // Over the HUD, on a darkened screen, in a window of its own: the list reads over the lit machine.
    dialog->panel.get()->depth = kVipDialogDepth;
    Sprite(dialog->gameObject(), "Shade", "panel_mask", {0, 0, 0}, 3000, 3000)->set_depth(-3);
    GameObject* window = Child(dialog->gameObject(), "Window");
    dialog->window = window->transform();
    engine::UISprite* back =
        Sprite(window, "Background", "panel_window", {0, 0, 0}, kVipWindowWidth, kVipWindowHeight);
    back->set_depth(-2);
    back->type = engine::UISprite::Type::Sliced;
    dialog->backButton = Button(window, "button_close", "button_close", {280, 520, 0}, 80, 80);
    dialog->sprite_icon = VipBadge(window, "sprite_icon", {-200, 450, 0}, 90);
    dialog->label_vipName = Label(window, "label_vipName", {0, 470, 0}, 40);
    dialog->progressBar = ProgressBar(window, "progressBar", {0, 410, 0}, 400);
    dialog->label_vipPoints = Label(window, "label_vipPoints", {0, 410, 0}, 30);
    GameObject* view = Child(window, "ScrollView", {0, -40, 0});
    auto* clip = view->AddComponent<engine::UIPanel>();
    clip->depth = kVipDialogDepth + 1;  // the rows over the dialog's window
    clip->clipping = engine::UIClipping::SoftClip;
    clip->baseClipRegion = {0, 0, kVipItemWidth, kVipListHeight};
    view->AddComponent<engine::UIScrollView>()->movement = engine::UIScrollView::Movement::Horizontal;
    // A swipe over the list drags it and, on release, pages to the next or previous VIP level.
    GameObject* drag_area = Child(view, "DragArea");
    auto* drag_collider = drag_area->AddComponent<engine::UICollider>();
    drag_collider->size = {kVipItemWidth, kVipListHeight};
    drag_area->AddComponent<engine::UIDragScrollView>()->scrollView =
        view->GetComponent<engine::UIScrollView>();
    auto* paging = drag_area->AddComponent<Zv_DragScrollView>();
    paging->scrollView = view->GetComponent<engine::UIScrollView>();
    paging->pages = dialog;
    auto* grid = Child(view, "grid")->AddComponent<engine::UIGrid>();
    grid->cellWidth = kVipItemWidth;
    dialog->grid = grid;
    dialog->centerOnChild = grid->gameObject()->AddComponent<engine::UICenterOnChild>();
    dialog->vipItemTemplate = BuildVipItemTemplate(grid->gameObject());
    GameObject* dots = Child(window, "indicators", {0, -460, 0});
    const float first = -(kVipLevels - 1) * kPageDotSpacing / 2.0f;
    for (int i = 0; i < kVipLevels; ++i)
        dialog->indicators.emplace_back(
            Sprite(dots, std::to_string(i), "page_dot", {first + i * kPageDotSpacing, 0, 0}, 16, 16)
                ->transform());
    dialog->currentIndicator =
        Sprite(dots, "currentIndicator", "page_dot_on", {first, 0, 0}, 20, 20)->transform();
    gui->vipDialog = dialog;
}

/// A dialog's window: its panel, the close button in the top right corner (the dialog's back button)
/// and its title at `title_y`.
template <class Dialog>
GameObject* DialogWindow(Dialog* dialog, int width, int height, const char* title, float title_y) {
    GameObject* window = Child(dialog->gameObject(), "Window");
    dialog->window = window->transform();
    Sprite(window, "Background", "panel_window", {0, 0, 0}, width, height)->type =
        engine::UISprite::Type::Sliced;
    const Vector3 corner{width * 0.5f - 30.0f, height * 0.5f - 30.0f, 0};
    dialog->backButton = Button(window, "button_close", "button_close", corner, 80, 80);
    Label(window, "label_Title", {0, title_y, 0}, 48)->set_text(title);
    return window;
}

}  // namespace

void BuildLevelScreens(GameObject* uiRoot, GUIManager* gui) {
    if (!uiRoot || !gui)
        return;
    BuildLevelPage(uiRoot, gui);
    BuildLevelUpDialog(uiRoot, gui);
    BuildVipDialog(uiRoot, gui);
}

}  // namespace content
