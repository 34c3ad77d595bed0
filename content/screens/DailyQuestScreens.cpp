/*
 * Builds the daily quest page, the chest dialog and the small chest that slides out beside the
 * main page's quest button, all as plain object trees made in code. Each builder creates its
 * widgets, stores pointers to them in the fields of the screen's component, and hands that
 * component to the GUI manager or the main page. The code here makes the layout and the links;
 * apart from a few fixed texts, it fills in no quest data. The main page has to be built
 * beforehand, because the slide-out chest hangs on its quest button and the tutorial prompt points
 * at it.
 */
#include "content/screens/DailyQuestScreens.h"

#include <string>

#include "app/gui/GUIManager.h"
#include "app/gui/ModelClip.h"
#include "app/tutorials/PointingPrompt.h"
#include "app/tutorials/TutorialManager.h"
#include "content/screens/ChestDialogScreen.h"
#include "content/screens/QuestSprites.h"
#include "content/screens/ScreenKit.h"
#include "daily/quests/DailyQuestPage.h"
#include "daily/quests/DashPointItem.h"
#include "daily/quests/GUIDailyQuestButton.h"
#include "daily/quests/QuestItem.h"
#include "data/progression/WidgetPlayerResource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "hud/page/MainPage.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;
using screenkit::Bar;
using screenkit::Button;
using screenkit::Child;
using screenkit::Label;
using screenkit::Sprite;

// Layout of the virtual 720 x 1280 screen, in UI units.
constexpr int kRowWidth = 660;
constexpr int kRowHeight = 118;
// Rows are 118 high on a pitch of 128, which leaves a gap of 10 units between neighbours. Raise
// the pitch along with the height, or the rows overlap.
constexpr float kRowPitch = 128.0f;
// The list window is placed 20 units below this value, so its upper edge is at 230 and its lower
// edge, 840 further down, at -610.
constexpr float kListTop = 250.0f;
// At a pitch of 128 the window shows about six and a half rows at once.
constexpr float kListHeight = 840.0f;
constexpr int kBarWidth = 330;
constexpr int kDashBarWidth = 520;

// A small currency or skill counter: background, icon and amount. It takes up three depths, from
// `depth` to `depth + 2`, so whatever it stands on must lie below `depth`.
WidgetPlayerResource* Counter(GameObject* parent, const std::string& name, PlayerResourceType type,
                              const std::string& icon, Vector3 position, int depth) {
    GameObject* go = Child(parent, name, position);
    Sprite(go, "Background", "panel_window", {14, 0, 0}, 150, 52, depth);
    Sprite(go, "Icon", icon, {-46, 0, 0}, 46, 46, depth + 1);
    auto* widget = go->AddComponent<WidgetPlayerResource>();
    widget->m_resource_type = type;
    widget->m_label = Label(go, "Amount", {22, 0, 0}, 26, depth + 2);
    // Gains fly to the counter's origin, not to its icon, which stands 46 units to the left.
    widget->m_flyoff_destination = go->transform();
    return widget;
}

/// Where a chest's display model stands, at the scale it shows there, turned a little to show its depth.
engine::Transform* ModelAnchor(GameObject* parent, const std::string& name, Vector3 position, float scale) {
    // The scale sits on the anchor, so a model parented here shows at that size without being
    // changed itself. With a model about 130 units across, 0.5 gives about 65.
    engine::Transform* anchor = Child(parent, name, position)->transform();
    anchor->set_localScale({scale, scale, scale});
    anchor->set_localEulerAngles({-12.0f, -20.0f, 0.0f});
    return anchor;
}

/// One quest row: panel, icon, title, bar with its count, the chest button at the right end.
QuestItem* BuildRow(GameObject* grid) {
    // Depths within the row run from 2 for the backgrounds to 10 for the text on the claimed mask.
    // A new widget needs a depth that fits this order.
    GameObject* go = Child(grid, "0");
    auto* row = go->AddComponent<QuestItem>();
    GameObject* body = Child(go, "Body");  // the row's first child: the upgrade animation scales it
    // The normal and advance panels share one rectangle and one depth, so depth does not decide
    // between them: show one at a time.
    row->normalQuestBG = Sprite(body, "normalQuestBG", "panel_quest", {0, 0, 0}, kRowWidth, kRowHeight, 2);
    row->advanceQuestBG =
        Sprite(body, "advanceQuestBG", "panel_quest_advance", {0, 0, 0}, kRowWidth, kRowHeight, 2);
    // Half the row's size less a small inset gives (-314, 45), the upper left corner. At 34 units
    // across, the badge sticks out slightly past the panel's edges.
    row->sceneObject_AvdanceDecoration = Sprite(body, "AdvanceDecoration", "bx_level",
                                                {-kRowWidth / 2 + 16, kRowHeight / 2 - 14, 0}, 34, 34, 6)
                                             ->gameObject();
    GameObject* icon_slot = Child(body, "Icon", {-262, 0, 0});
    Sprite(icon_slot, "Disc", "panel_window", {0, 0, 0}, 96, 96, 3);
    row->sprite_QuestIcon = Sprite(icon_slot, "sprite_QuestIcon", "bx_coin", {0, 0, 0}, 72, 72, 4);
    row->sprite_VipIcon = Sprite(icon_slot, "sprite_VipIcon", "vip_1", {0, 0, 0}, 68, 68, 4);
    row->label_Description = Label(body, "label_Description", {-40, 26, 0}, 28, 5);
    // The bar is centred at -40 and 330 wide, so it runs from -205 to 125, between the icon and
    // the chest button.
    row->questProgress = Bar(body, "questProgress", {-40, -24, 0}, kBarWidth, 28, "D_jiDu", 4);
    // This is the bar's own fill sprite, not a second one, so the bar has to be built first.
    // Changing this sprite changes the fill.
    row->sprite_QuestProgress = row->questProgress->foregroundWidget->GetComponent<engine::UISprite>();
    row->label_QuestProgress = Label(body, "label_QuestProgress", {-40, -24, 0}, 24, 7);
    // The particles' container starts at the bar's left end, -40 - 165 = -205, level with the bar.
    // It follows kBarWidth if that changes.
    row->p_xp_bar_container =
        Child(body, "p_xp_bar_container", {-40 - kBarWidth / 2.0f, -24, 0})->transform();
    row->p_xp_bar =
        Child(row->p_xp_bar_container->gameObject(), "p_xp_bar")->AddComponent<engine::ParticleSystem>();
    // Centred on the bar horizontally and just above it: 30 units high at y 4, its lower edge at
    // -11 meets the bar's upper edge at -10.
    row->chestBackground =
        Sprite(body, "chestBackground", "quest_chest", {-40, 4, 0}, 36, 30, 8)->transform();
    // The glow is wider than the button and lies two depths below it, so it shows as a rim around
    // the chest. At 150 units high it also reaches 16 past the row above and below.
    row->claimableFX = Sprite(body, "claimableFX", "glow", {250, 0, 0}, 150, 150, 3)->gameObject();
    row->button_Chest = Button(body, "button_Chest", "quest_chest", {250, 0, 0}, 96, 80, 5);
    // The chest models are about 130 units across at scale 1: the row's chest fits its button, the
    // normal chest on an advance bar marks the normal target.
    row->chestPoint_01 = ModelAnchor(body, "chestPoint_01", {-40, 16, 0}, 0.32f);
    // About 81 units across at this scale, against a button 96 wide and 80 high.
    row->chestPoint_02 = ModelAnchor(body, "chestPoint_02", {250, -6, 0}, 0.62f);
    // At depth 9 the mask covers the rest of the row. Its text is a child of it at depth 10, so
    // the two are shown and hidden together.
    row->sprite_Mask =
        Sprite(body, "sprite_Mask", "panel_quest_claimed", {0, 0, 0}, kRowWidth, kRowHeight, 9);
    Label(row->sprite_Mask->gameObject(), "Claimed", {120, 0, 0}, 34, 10)->set_text("Claimed");
    row->normalQuestTitleColor = engine::Color::white();
    row->advanceQuestTitleColor = {1.0f, 0.80f, 0.25f, 1.0f};
    return row;
}

/// The dash track: the dash counter's bar from 0 to 150 points with the two stage chests above it.
DashPointItem* BuildDashTrack(GameObject* root, DailyQuestPage* page) {
    // Besides returning the track, this sets the page's widgetDashPoint, so the page needs no
    // separate step for the dash counter.
    GameObject* go = Child(root, "DashPointItem", {0, 370, 0});
    auto* dash = go->AddComponent<DashPointItem>();
    Sprite(go, "Panel", "panel_window", {0, 0, 0}, kRowWidth, 150, 1);
    Sprite(go, "Icon", "icon_dash", {-290, -20, 0}, 56, 56, 4);
    Label(go, "Title", {-190, 48, 0}, 26, 4)->set_text("Dash points");
    // The counter is an object of its own inside the track, so its bar and amount are placed
    // relative to it, 20 units below the track's centre.
    GameObject* counter = Child(go, "widgetDashPoint", {0, -20, 0});
    auto* widget = counter->AddComponent<WidgetPlayerResource>();
    widget->m_resource_type = PlayerResourceType::DashPoint;
    // The bar is 520 - 60 = 460 wide and centred at -20, so it runs from -250 to 210 and clears
    // the dash icon, which ends at -262.
    widget->progressBar = Bar(counter, "Bar", {-20, 0, 0}, kDashBarWidth - 60, 30, "dash_fill", 3);
    widget->m_label = Label(counter, "Amount", {-20, 0, 0}, 24, 6);
    widget->m_flyoff_destination = counter->transform();
    page->widgetDashPoint = widget;
    // The stages sit above the bar where their targets fall on a typical day (about 45 and 110 of 150).
    dash->claimableFX_Mid = Sprite(go, "claimableFX_Mid", "glow", {-20, 30, 0}, 130, 130, 2)->gameObject();
    // Like its twin, this glow lies above the panel at depth 1 but under the bar at 3 and the
    // button at 5.
    dash->claimableFX_End = Sprite(go, "claimableFX_End", "glow", {230, 30, 0}, 130, 130, 2)->gameObject();
    dash->button_ChestMid = Button(go, "button_ChestMid", "quest_chest", {-20, 34, 0}, 72, 60, 5);
    dash->button_ChestEnd = Button(go, "button_ChestEnd", "quest_chest", {230, 34, 0}, 86, 72, 5);
    dash->location_ChestMid = ModelAnchor(go, "location_ChestMid", {-20, 24, 0}, 0.5f);
    dash->location_ChestEnd = ModelAnchor(go, "location_ChestEnd", {230, 24, 0}, 0.6f);
    return dash;
}

// Builds the page from top to bottom: header, dash track, skill counters, then the scrolling list.
// The manager's dailyQuestPage is set last, once the page's fields are filled.
void BuildPage(GameObject* uiRoot, GUIManager* gui) {
    GameObject* root = uiRoot->CreateChild("DailyQuestPage");
    auto* panel = root->AddComponent<engine::UIPanel>();
    auto* page = root->AddComponent<DailyQuestPage>();
    page->panel = panel;
    gui->allPopups.emplace_back(page);
    // Larger than the 720 x 1280 design screen by 20 units at each side and 60 at top and bottom,
    // so a slightly different window shape shows no bare edge.
    Sprite(root, "Background", "texture_background", {0, 0, 0}, 760, 1400, 0);
    page->backButton = Button(root, "button_back", "button_back", {-300, 580, 0}, 80, 80, 5);
    Label(page->backButton->gameObject(), "Arrow", {0, 0, 0}, 40, 6)->set_text("<");
    page->button_PrimaryCurrency =
        Button(root, "button_PrimaryCurrency", "button_PrimaryCurrency", {-70, 580, 0}, 200, 56, 2);
    // The counter is a child of its button, so it moves with it. Its depths, 3 to 5, put it over
    // the button's own sprite at 2.
    page->widgetPrimary = Counter(page->button_PrimaryCurrency->gameObject(), "widgetPrimary",
                                  PlayerResourceType::PrimaryCurrency, "icon_coin", {0, 0, 0}, 3);
    page->button_PremiumCurrency =
        Button(root, "button_PremiumCurrency", "button_PremiumCurrency", {190, 580, 0}, 200, 56, 2);
    page->widgetPremium = Counter(page->button_PremiumCurrency->gameObject(), "widgetPremium",
                                  PlayerResourceType::PremiumCurrency, "icon_cash", {0, 0, 0}, 3);
    Label(root, "Title", {0, 500, 0}, 48, 4)->set_text("Daily Quests");
    page->label_CountDown = Label(root, "label_CountDown", {0, 456, 0}, 26, 4);
    page->dashPointItem = BuildDashTrack(root, page);
    // The skill counters chests can fill.
    page->widgetGiantCoin = Counter(root, "widgetGiantCoin", PlayerResourceType::DropGiantCount,
                                    "bx_giantCoin", {-215, 272, 0}, 2);
    page->widgetCoinWall =
        Counter(root, "widgetCoinWall", PlayerResourceType::RaiseWallCount, "bx_coinWalls", {0, 272, 0}, 2);
    page->widgetCoinShower =
        Counter(root, "widgetCoinShower", PlayerResourceType::CoinShowerCount, "bx_shower", {215, 272, 0}, 2);
    // The rows scroll in a clipped window below the track.
    GameObject* view = Child(root, "ScrollView", {0, kListTop - kListHeight / 2.0f - 20.0f, 0});
    auto* clip = view->AddComponent<engine::UIPanel>();
    clip->clipping = engine::UIClipping::SoftClip;
    // 680 wide for rows of 660, which leaves 10 units at each side before the clip's edge cuts
    // them.
    clip->baseClipRegion = {0, 0, static_cast<float>(kRowWidth + 20), kListHeight};
    clip->depth = 1;
    // The rows' chest models are cut to the same rectangle.
    auto* model_clip = root->AddComponent<ModelClip>();
    // The model clip follows the list's own panel, so a change to the clip region needs no second
    // edit here.
    model_clip->targetPanel = clip;
    page->modleClip = model_clip;
    auto* scroll = view->AddComponent<engine::UIScrollView>();
    scroll->movement = engine::UIScrollView::Movement::Vertical;
    page->scrollView = scroll;
    GameObject* drag = Child(view, "DragArea");
    // The drag area is as large as the window, not as the rows, so a drag can also begin in the
    // gaps between them.
    drag->AddComponent<engine::UICollider>()->size = {static_cast<float>(kRowWidth), kListHeight};
    drag->AddComponent<engine::UIDragScrollView>()->scrollView = scroll;
    // The grid's origin is half a pitch below the window's upper edge: 420 - 64 = 356. A row there
    // reaches up to 415, which keeps it 5 units inside the clip.
    auto* grid =
        Child(view, "grid", {0, kListHeight / 2.0f - kRowPitch / 2.0f, 0})->AddComponent<engine::UIGrid>();
    grid->arrangement = engine::UIGrid::Arrangement::Vertical;
    grid->cellWidth = static_cast<float>(kRowWidth);
    grid->cellHeight = kRowPitch;
    grid->pivot = engine::UIPivot::Top;
    page->grid = grid;
    // Just one row is built, directly under the grid, and the page receives it as its template.
    page->questItemTemplate = BuildRow(grid->gameObject());
    gui->dailyQuestPage = page;
}

/// The pop-out chest behind the main page's quest button: it slides out to the button's right.
void BuildPopOut(MainPage* mainPage) {
    // Without a quest button there is nothing to attach to, and the main page's dailyQuestButton
    // is left as it was.
    engine::UIButton* quest_button = mainPage->button_DailyQuest.get();
    if (!quest_button)
        return;
    GameObject* popout = Child(quest_button->gameObject(), "GUIDailyQuestButton");
    auto* chest = popout->AddComponent<GUIDailyQuestButton>();
    chest->chestButtonObject = Child(popout, "chestButtonObject");
    GameObject* entry = chest->chestButtonObject.get();
    // It starts with no width. With the pivot on the left, widening it moves only the right edge,
    // so it opens away from the quest button.
    chest->sprite_ChestBackground =
        Sprite(entry, "sprite_ChestBackground", "panel_window", {20, 0, 0}, 0, 92, 16);
    chest->sprite_ChestBackground->set_pivot(engine::UIPivot::Left);
    // The button is the chest's tap area; the chest shows as its 3D model over it (a picture for a chest
    // without one).
    chest->button_Chest =
        Button(entry, "button_Chest", "quest_chest", {GUIDailyQuestButton::kHiddenX, 0, 0}, 84, 70, 18);
    // The alpha of all four state colours is cleared, since a hover, press or disable would
    // otherwise bring the button's own picture back over the model.
    for (engine::Color* look : {&chest->button_Chest->defaultColor, &chest->button_Chest->hover,
                                &chest->button_Chest->pressed, &chest->button_Chest->disabledColor})
        look->a = 0.0f;
    // Applies the cleared colour at once rather than fading to it.
    chest->button_Chest->UpdateColor(true);
    GameObject* button = chest->button_Chest->gameObject();
    // The glow, button and picture take depths 17, 18 and 19, over the background at 16. Both
    // sprites are children of the button, so they slide along with it.
    chest->claimableFX = Sprite(button, "claimableFX", "glow", {0, 0, 0}, 140, 140, 17)->gameObject();
    chest->chestPicture = Sprite(button, "chestPicture", "quest_chest", {0, 0, 0}, 84, 70, 19)->gameObject();
    chest->chestLocation = ModelAnchor(button, "chestLocation", {0, -6, 0}, 0.55f);
    mainPage->dailyQuestButton = chest;
}

}  // namespace

// Entry point for the daily quest screens. A null `tutorials` is allowed: only the prompt's target
// is then left unset. The same happens if the daily quest tutorial is not a PointingPrompt or the
// quest button is absent.
void BuildDailyQuestScreens(GameObject* uiRoot, GUIManager* gui, TutorialManager* tutorials) {
    // With either pointer null nothing is built or registered.
    if (!uiRoot || !gui)
        return;
    // Comes before the builders below, which refer to sprites by name.
    RegisterQuestSprites();
    BuildPage(uiRoot, gui);
    BuildChestRewardDialog(uiRoot, gui);
    // The page and the chest dialog are complete without a main page; only the slide-out chest and
    // the prompt's target depend on it.
    if (MainPage* main = gui->mainPage.get()) {
        BuildPopOut(main);
        // The prompt presses the quest button itself.
        if (tutorials)
            if (auto* prompt = dynamic_cast<PointingPrompt*>(tutorials->dailyQuestTutorial.get()))
                if (engine::UIButton* button = main->button_DailyQuest.get())
                    prompt->target = button->gameObject();
    }
}

}  // namespace content
