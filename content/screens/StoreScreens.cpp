/*
 * Builds the shop, the reward popup, the offer pack dialog and the banner strip, and fills in the
 * data of the two offer packs. Each dialog goes through AddScreen and DialogWindow, then has its
 * widgets stored in the dialog's fields and itself in the GUI manager. The offer dialog reads the
 * packs' rewards while it is being built, so BuildOfferPacks has to come before BuildStoreScreens
 * for the reward tiles to appear. Amounts that change at run time are left as empty labels.
 */
#include "content/screens/StoreScreens.h"

#include <string>

#include "app/gui/GUIManager.h"
#include "app/widgets/UIFlowLightCtl.h"
#include "content/screens/ScreenKit.h"
#include "data/progression/WidgetPlayerResource.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteCatalogue.h"
#include "store/ads/BannerForm.h"
#include "store/ads/IncentiveRewardDialog.h"
#include "store/shop/OfferPackDialog.h"
#include "store/shop/OfferPackManager.h"
#include "store/shop/ShopDialog.h"
#include "store/shop/ShopItems.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using screenkit::AddScreen;
using screenkit::Child;

// The shop's list, in UI units of the virtual 720 x 1280 screen.
constexpr float kRowWidth = 560.0f;
constexpr float kRowHeight = 104.0f;
// The step exceeds the row height by 8, which is the gap between neighbouring rows.
constexpr float kRowStep = 112.0f;
constexpr float kListHeight = 820.0f;
constexpr int kCashRows = 6;
constexpr int kCoinRows = 4;

const Color kGold{1.0f, 0.84f, 0.30f, 1.0f};
const Color kSoft{0.85f, 0.85f, 0.95f, 1.0f};

/// This file's texts: outlined, their words before their depth, over the rows by default.
engine::UILabel* Label(GameObject* parent, const std::string& name, Vector3 position, int fontSize,
                       const std::string& text = {}, int depth = 4) {
    engine::UILabel* label = screenkit::Label(parent, name, position, fontSize, depth, text);
    label->effectStyle = engine::UILabel::Effect::Outline;
    return label;
}

// The sprite's name decides how it is drawn, so a new atlas entry starting with "panel_" or
// "button_" is sliced here without further setup. The close and back buttons are exempt because
// they are round pictures with no straight borders to stretch.
engine::UISprite* Sprite(GameObject* parent, const std::string& name, const std::string& sprite,
                         Vector3 position, int width, int height, int depth = 2) {
    engine::UISprite* s = screenkit::Sprite(parent, name, sprite, position, width, height, depth);
    // Panels and buttons keep their rounded borders at any size.
    if (sprite.rfind("panel_", 0) == 0 ||
        (sprite.rfind("button_", 0) == 0 && sprite != "button_close" && sprite != "button_back"))
        s->type = engine::UISprite::Type::Sliced;
    return s;
}

engine::UIButton* Button(GameObject* parent, const std::string& name, const std::string& sprite,
                         Vector3 position, int width, int height, int depth = 3) {
    // Goes through the local Sprite, not screenkit::Button, so that wide buttons get sliced
    // borders.
    return screenkit::MakeButton(Sprite(parent, name, sprite, position, width, height, depth));
}

/// A dialog window: the dimmed screen behind it, its panel and its title; the close button in the top
/// right corner is the dialog's back button.
template <class Dialog>
GameObject* DialogWindow(Dialog* dialog, int width, int height, const char* title) {
    // The shade is a sibling of the window, not its child, so moving or scaling the window leaves
    // the whole 720 x 1280 area covered. Depth 0 keeps it under the window's background at 1.
    Sprite(dialog->gameObject(), "Shade", "panel_mask", {0, 0, 0}, 720, 1280, 0);
    GameObject* window = Child(dialog->gameObject(), "Window");
    dialog->window = window->transform();
    Sprite(window, "Background", "panel_window", {0, 0, 0}, width, height, 1);
    // The centre lies 34 units in from both edges and the button is 76 across, so it overhangs the
    // corner by 4. In a 640 x 1160 window the centre is (286, 546).
    dialog->backButton = Button(window, "button_close", "button_close",
                                {width * 0.5f - 34.0f, height * 0.5f - 34.0f, 0}, 76, 76, 6);
    Label(window, "label_Title", {0, height * 0.5f - 56.0f, 0}, 46, title)->color = kGold;
    return window;
}

void RegisterStoreSprites() {
    engine::UISpriteCatalogue& atlas = *engine::UISpriteCatalogue::Default();
    // One name stands for the whole set below, so a repeated call adds nothing. The names must
    // stay registered together, since the others are not checked.
    if (atlas.Find("button_g02"))
        return;
    // Ready (claimable, a video waiting) and waiting looks of the shop's free offers.
    atlas.AddGradient("button_g02", 96, 64, Color{1.0f, 0.86f, 0.30f, 1.0f}, Color{0.90f, 0.50f, 0.08f, 1.0f},
                      20.0f);
    atlas.AddGradient("button_g03", 96, 64, Color{0.55f, 0.55f, 0.62f, 1.0f},
                      Color{0.30f, 0.30f, 0.36f, 1.0f}, 20.0f);
    atlas.AddRoundedRect("panel_row", 64, 64, 16.0f, Color{0.22f, 0.18f, 0.40f, 0.96f}, 3.0f,
                         Color{0.55f, 0.50f, 0.85f, 1.0f});
    atlas.AddRoundedRect("panel_badge", 48, 32, 14.0f, Color{0.95f, 0.25f, 0.30f, 1.0f}, 2.0f,
                         Color{1.0f, 0.96f, 0.86f, 1.0f});
}

// ---- reward popup ----

RewardPopupSlot RewardSlot(GameObject* grid, const std::string& name) {
    // Slots are created at the grid's origin, and their spacing is left to the grid's 200-unit
    // cells. The icon is a placeholder and the amount starts without text.
    GameObject* root = Child(grid, name);
    RewardPopupSlot slot;
    slot.root = root;
    slot.icon = Sprite(root, "Icon", "icon_coin", {0, 30, 0}, 110, 110, 3);
    slot.amount = Label(root, "Amount", {0, -60, 0}, 44);
    return slot;
}

engine::UIGrid* RewardGrid(GameObject* window, const char* name) {
    auto* grid = Child(window, name, {0, 20, 0})->AddComponent<engine::UIGrid>();
    grid->cellWidth = 200.0f;
    grid->cellHeight = 200.0f;
    grid->pivot = engine::UIPivot::Center;
    return grid;
}

void BuildRewardPopup(GameObject* uiRoot, GUIManager* gui) {
    auto* dialog = AddScreen<IncentiveRewardDialog>(uiRoot, "IncentiveRewardDialog", gui);
    // The panel depths order the dialogs: the shop at 20, its list at 21, offer packs at 25 and
    // this popup at 28, so a reward shows over the dialog that led to it.
    dialog->panel->depth = 28;
    GameObject* window = DialogWindow(dialog, 560, 520, "Reward!");
    // DialogWindow gives every dialog a close button. Here it is hidden and the handle cleared, so
    // the popup has no back button and Collect is the button left on it.
    dialog->backButton.get()->gameObject()->SetActive(false);
    dialog->backButton = {};
    Sprite(window, "Glow", "icon_level", {0, 40, 0}, 300, 300, 1)->color = Color{1.0f, 0.9f, 0.5f, 0.22f};
    engine::UIGrid* resources = RewardGrid(window, "grid_Resources");
    dialog->grid_Resources = resources;
    dialog->resourceItems = {RewardSlot(resources->gameObject(), "0"),
                             RewardSlot(resources->gameObject(), "1")};
    // This grid takes the same place as the resources grid, so the slots of the two would overlap
    // if both were shown at once.
    engine::UIGrid* chest = RewardGrid(window, "grid_Chest");
    dialog->grid_Chest = chest;
    dialog->chestItems = {RewardSlot(chest->gameObject(), "0"), RewardSlot(chest->gameObject(), "1")};
    dialog->button_Collect = Button(window, "button_Collect", "button_collect", {0, -190, 0}, 280, 96, 4);
    Label(dialog->button_Collect->gameObject(), "label", {0, 0, 0}, 40, "Collect", 5);
    gui->incentiveRewardDialog = dialog;
}

// ---- shop ----

WidgetPlayerResource* Counter(GameObject* parent, const std::string& name, PlayerResourceType type,
                              const std::string& icon, Vector3 position) {
    GameObject* go = Child(parent, name, position);
    Sprite(go, "Background", "panel_row", {20, 0, 0}, 220, 60, 2);
    Sprite(go, "Icon", icon, {-70, 0, 0}, 54, 54, 3);
    auto* widget = go->AddComponent<WidgetPlayerResource>();
    // The type tells the widget which resource it stands for; the icon is chosen separately by the
    // caller, so the two have to be passed as a matching pair.
    widget->m_resource_type = type;
    widget->m_label = Label(go, "Amount", {30, 0, 0}, 32);
    return widget;
}

/// A row of the list: its background, and dragging it scrolls the list.
GameObject* ListRow(GameObject* list, const std::string& name, float y, engine::UIScrollView* view) {
    GameObject* row = Child(list, name, {0, y, 0});
    Sprite(row, "Background", "panel_row", {0, 0, 0}, static_cast<int>(kRowWidth),
           static_cast<int>(kRowHeight), 2);
    auto* drag = row->AddComponent<engine::UICollider>();
    // The collider is given the full row size so that a drag can start anywhere on the row, not
    // just on its icon or texts.
    drag->size = {kRowWidth, kRowHeight};
    row->AddComponent<engine::UIDragScrollView>()->scrollView = view;
    return row;
}

engine::UIButton* PriceButton(GameObject* row, const char* sprite, engine::UIScrollView* view) {
    engine::UIButton* button = Button(row, "button", sprite, {kRowWidth * 0.5f - 110.0f, 0, 0}, 190, 76, 4);
    // The button's own collider lies over the row's and takes the touch first. Without a drag
    // component of its own, a swipe starting on the button would not scroll the list.
    button->gameObject()->AddComponent<engine::UIDragScrollView>()->scrollView = view;
    return button;
}

// Makes one row for a cash purchase. The icon, amount and VIP line sit on the left and the price
// button on the right; the dialog item keeps the handles, and the texts are filled in later. The
// price label is a child of the button, so it moves and hides with it.
ShopCashItem* CashRow(GameObject* list, int index, float y, engine::UIScrollView* view) {
    GameObject* row = ListRow(list, "cashItem" + std::to_string(index), y, view);
    auto* item = row->AddComponent<ShopCashItem>();
    item->sprite_Icon = Sprite(row, "Icon", "icon_cash", {-230, 0, 0}, 70, 70, 3);
    item->label_Amount = Label(row, "label_Amount", {-130, 12, 0}, 40);
    item->sprite_Vip = Sprite(row, "VipIcon", "icon_vippoint", {-165, -26, 0}, 28, 28, 3);
    item->label_VipPoints = Label(row, "label_VipPoints", {-110, -26, 0}, 24);
    item->label_VipPoints->color = kSoft;
    item->button = PriceButton(row, "button_green", view);
    item->label_Price = Label(item->button->gameObject(), "label_Price", {0, 0, 0}, 32, {}, 5);
    return item;
}

ShopCoinItem* CoinRow(GameObject* list, int index, float y, engine::UIScrollView* view) {
    GameObject* row = ListRow(list, "coinItem" + std::to_string(index), y, view);
    auto* item = row->AddComponent<ShopCoinItem>();
    item->sprite_Icon = Sprite(row, "Icon", "icon_coin", {-230, 0, 0}, 70, 70, 3);
    item->label_Amount = Label(row, "label_Amount", {-130, 12, 0}, 40);
    item->sprite_Vip = Sprite(row, "VipIcon", "vip_1", {-165, -26, 0}, 28, 28, 3);
    item->label_VipPercent = Label(row, "label_VipPercent", {-110, -26, 0}, 24);
    item->label_VipPercent->color = kSoft;
    item->button = PriceButton(row, "button_blue", view);
    // Coin rows are priced in premium currency, so the button carries an icon at -30 and the price
    // moves to 20 to make room, where a cash row centres its price.
    item->sprite_PremiumIcon =
        Sprite(item->button->gameObject(), "PremiumIcon", "icon_cash", {-30, 0, 0}, 40, 40, 5);
    item->label_Price = Label(item->button->gameObject(), "label_Price", {20, 0, 0}, 32, {}, 5);
    return item;
}

/// The two free offers side by side at the top of the list.
void FreeOffers(ShopDialog* dialog, GameObject* list, float y, engine::UIScrollView* view) {
    GameObject* row = Child(list, "tableFree", {0, y, 0});
    // Two 272-unit buttons centred at -144 and 144 span 8 to 280 on each side. That leaves a gap
    // of 16 between them and lines their outer edges up with the 560-wide rows below.
    constexpr int kWidth = 272, kHeight = 150;
    engine::UIButton* coin =
        Button(row, "button_FreeCoin", ShopDialog::SPRITE_READY, {-144, 0, 0}, kWidth, kHeight);
    coin->gameObject()->AddComponent<engine::UIDragScrollView>()->scrollView = view;
    dialog->button_FreeCoin = coin;
    // Button made this sprite on the same object, so the dialog's background handle refers to the
    // button's own face, not to a separate picture.
    dialog->sprite_FreeCoinBackground = coin->GetComponent<engine::UISprite>();
    dialog->freeCoinShine = coin->gameObject()->AddComponent<UIFlowLightCtl>();
    Label(coin->gameObject(), "label_Title", {0, 50, 0}, 28, "Free coins", 5);
    Sprite(coin->gameObject(), "Icon", "icon_coin", {-60, -8, 0}, 60, 60, 5);
    dialog->label_FreeCoinAmount = Label(coin->gameObject(), "label_Amount", {30, -8, 0}, 40, {}, 5);
    dialog->label_FreeCoinTime = Label(coin->gameObject(), "label_Time", {0, -52, 0}, 26, {}, 5);
    // The badge shares the bottom strip with the time label. Its depths of 6 and 7 put it over the
    // label at 5 when both are active.
    GameObject* claimable = Child(coin->gameObject(), "sceneObject_Claimable", {0, -50, 0});
    Sprite(claimable, "Badge", "panel_badge", {0, 0, 0}, 96, 40, 6);
    Label(claimable, "label", {0, 0, 0}, 24, "FREE", 7);
    dialog->sceneObject_Claimable = claimable;

    engine::UIButton* cash =
        Button(row, "button_FreeCash", ShopDialog::SPRITE_WAITING, {144, 0, 0}, kWidth, kHeight);
    cash->gameObject()->AddComponent<engine::UIDragScrollView>()->scrollView = view;
    dialog->button_FreeCash = cash;
    dialog->sprite_FreeCashBackground = cash->GetComponent<engine::UISprite>();
    Label(cash->gameObject(), "label_Title", {0, 50, 0}, 28, "Free cash", 5);
    Sprite(cash->gameObject(), "Icon", "icon_cash", {-60, -8, 0}, 60, 60, 5);
    dialog->label_FreeCashAmount = Label(cash->gameObject(), "label_Amount", {30, -8, 0}, 40, {}, 5);
    // The video icon and the "No video" text take the same spot at the same depth, so they are
    // alternatives to be shown one at a time.
    dialog->sprite_VideoIcon = Sprite(cash->gameObject(), "VideoIcon", "button_back", {0, -52, 0}, 36, 36, 5);
    dialog->label_AdNotAvailableSign =
        Label(cash->gameObject(), "label_AdNotAvailableSign", {0, -52, 0}, 24, "No video", 5);
}

void BuildShopDialog(GameObject* uiRoot, GUIManager* gui) {
    auto* dialog = AddScreen<ShopDialog>(uiRoot, "ShopDialog", gui);
    dialog->panel->depth = 20;
    GameObject* window = DialogWindow(dialog, 640, 1160, "Shop");
    // Height 524 is the title's own height in this window (1160 / 2 - 56), which puts the badge on
    // the title's line.
    dialog->sprite_VipIcon = Sprite(window, "sprite_VipIcon", "vip_1", {-110, 524, 0}, 56, 56, 3);
    dialog->widgetPrimary =
        Counter(window, "widgetPrimary", PlayerResourceType::PrimaryCurrency, "icon_coin", {-150, 440, 0});
    dialog->widgetPremium =
        Counter(window, "widgetPremium", PlayerResourceType::PremiumCurrency, "icon_cash", {150, 440, 0});
    dialog->button_Cash = Button(window, "button_Cash", "button_blue", {-120, 366, 0}, 210, 64);
    Label(dialog->button_Cash->gameObject(), "label", {0, 0, 0}, 30, "Cash", 5);
    dialog->button_Coin = Button(window, "button_Coin", "button_blue", {120, 366, 0}, 210, 64);
    Label(dialog->button_Coin->gameObject(), "label", {0, 0, 0}, 30, "Coins", 5);

    // The list: a clipped panel that scrolls vertically; the free offers on top, the cash rows near
    // 0.4 of the way down and the coin rows at the bottom.
    GameObject* view_object = Child(window, "ScrollView", {0, -80, 0});
    auto* clip = view_object->AddComponent<engine::UIPanel>();
    // One above the dialog's panel at 20, so the rows draw over the window's background.
    clip->depth = 21;
    clip->clipping = engine::UIClipping::SoftClip;
    // Centre and size of the clipped area: 600 wide leaves a margin of 20 on each side of the
    // 560-wide rows.
    clip->baseClipRegion = {0, 0, kRowWidth + 40.0f, kListHeight};
    auto* view = view_object->AddComponent<engine::UIScrollView>();
    view->movement = engine::UIScrollView::Movement::Vertical;
    dialog->scrollView = view;
    GameObject* list = Child(view_object, "table");
    // From here y is a cursor running down the list, each block starting from where the last one
    // left it. It starts at 410 - 90 = 320, so the 150-high offers reach up to 395, 15 below the
    // top of the view. The cash header follows at 200 and the first cash row at 130.
    float y = kListHeight * 0.5f - 90.0f;
    FreeOffers(dialog, list, y, view);
    y -= 120.0f;
    Label(list, "label_CashHeader", {0, y, 0}, 34, "Cash")->color = kGold;
    y -= 70.0f;
    for (int i = 0; i < kCashRows; ++i, y -= kRowStep)
        dialog->cashItem.emplace_back(CashRow(list, i, y, view));
    // The loop leaves y one step below the last row, so that step is taken back before moving down
    // 80. With six rows the last is at -430 and y is -542, which gives -542 + 112 - 80 = -510 for
    // the header and -580 for the first coin row. Changing the number of cash rows moves
    // everything below by itself.
    y += kRowStep - 80.0f;
    Label(list, "label_CoinHeader", {0, y, 0}, 34, "Coins")->color = kGold;
    y -= 70.0f;
    for (int i = 0; i < kCoinRows; ++i, y -= kRowStep)
        dialog->coinItems.emplace_back(CoinRow(list, i, y, view));
    gui->shopDialog = dialog;
}

// ---- offer packs ----

struct PackLook {
    // These strings are borrowed, not copied; the callers pass literals, which outlive the call.
    const char* title;
    const char* price;
    const char* layoutName;
};

// Lays out one pack's page: title, ribbon, a row of reward tiles, countdown and price. Both packs'
// pages are built at the same place in the same window, so just one should be active at a time. A
// null pack still gets a page, without reward tiles.
GUIOfferPackTemplate* PackLayout(GameObject* window, const OfferPack* pack, const PackLook& look) {
    GameObject* root = Child(window, look.layoutName);
    auto* layout = root->AddComponent<GUIOfferPackTemplate>();
    Label(root, "label_Title", {0, 330, 0}, 46, look.title)->color = kGold;
    Sprite(root, "Ribbon", "title_level", {0, 250, 0}, 420, 70, 2);
    Label(root, "label_Limited", {0, 250, 0}, 30, "Once a day!");
    if (pack) {
        const int count = static_cast<int>(pack->rewards.size());
        for (int i = 0; i < count; ++i) {
            // Centres the tiles around zero at 170 units apart, 20 more than a tile's width. Three
            // rewards land at -170, 0 and 170, two at -85 and 85, and a single one at 0.
            const float x = (static_cast<float>(i) - (count - 1) * 0.5f) * 170.0f;
            GameObject* entry = Child(root, "reward" + std::to_string(i), {x, 80, 0});
            Sprite(entry, "Back", "panel_row", {0, 0, 0}, 150, 190, 2);
            Sprite(entry, "Icon", IncentiveRewardDialog::IconOf(pack->rewards[i].rewardType), {0, 22, 0}, 96,
                   96, 3);
            // The amount is written into the text now, so changing the pack's rewards later does
            // not alter the tile.
            Label(entry, "Amount", {0, -62, 0}, 36, "x" + std::to_string(pack->rewards[i].amount));
        }
    }
    Label(root, "label_Ends", {0, -80, 0}, 26, "Offer ends in")->color = kSoft;
    layout->countdown = Label(root, "countdown", {0, -120, 0}, 38);
    layout->duration = 4 * 3600;
    // An invisible marker for the place and size of the purchase button. It is a sprite, not a
    // bare object, so that it carries the 320 x 100 size, and zero alpha keeps it from being seen.
    auto* location = Sprite(root, "purchaseButtonLocation", "panel_mask", {0, -240, 0}, 320, 100, 0);
    location->color = Color{0, 0, 0, 0};
    layout->purchaseButtonLocation = location;
    layout->closeButtonLocation = Child(root, "closeButtonLocation", {270, 370, 0})->transform();
    // The price belongs to the page, while the purchase button belongs to the window and serves
    // both packs. Depth 6 puts the text over that button at 5.
    Label(root, "label_Price", {0, -240, 0}, 40, look.price, 6);
    return layout;
}

void BuildOfferPackDialog(GameObject* uiRoot, GUIManager* gui) {
    auto* dialog = AddScreen<OfferPackDialog>(uiRoot, "OfferPackDialog", gui);
    dialog->panel->depth = 25;
    // The window's own title is left empty because each pack page brings its own at a similar
    // height.
    GameObject* window = DialogWindow(dialog, 600, 820, "");
    dialog->closeButtonSprite = dialog->backButton->GetComponent<engine::UISprite>();
    dialog->purchaseButton = Button(window, "button_Purchase", "button_green", {0, -240, 0}, 320, 100, 5);
    // The price here is plain text, separate from the price set in BuildOfferPacks, so a change to
    // one needs the same change to the other. The welcome pack's text below likewise has to match
    // what its purchase ID sells for.
    dialog->skillPack =
        PackLayout(window, OfferPackManager::SkillPack(), {"Skill pack", "30 cash", "skillPack"});
    dialog->welcomePack =
        PackLayout(window, OfferPackManager::WelcomePack(), {"Welcome pack", "$ 9.99", "welcomePack"});
    gui->offerPackDialog = dialog;
}

/// The strip behind the host's banner, along the bottom edge; hidden until the banner shows.
void BuildBannerForm(GameObject* uiRoot) {
    // The interface's origin is the middle of the 1280-high screen, so -640 is its bottom edge.
    GameObject* form = Child(uiRoot, "BannerForm", {0, -640, 0});
    auto* banner = form->AddComponent<BannerForm>();
    // Starts with zero height. The bottom pivot set next fixes the lower edge, so giving the strip
    // a height makes it grow upwards from the screen's edge.
    engine::UISprite* strip = Sprite(form, "m_trans_bg", "panel_mask", {0, 0, 0}, 720, 0, 40);
    strip->set_pivot(engine::UIPivot::Bottom);
    strip->gameObject()->SetActive(false);
    banner->m_trans_bg = strip;
}

}  // namespace

// Creates the two packs as children of the manager's object and does nothing without a manager. It
// does not look for existing packs, so a second call would add another pair and point the manager
// at the new ones.
void BuildOfferPacks(OfferPackManager* manager) {
    if (!manager)
        return;
    GameObject* root = manager->gameObject();
    auto* skill = root->CreateChild("SkillPack")->AddComponent<NormalPack>();
    skill->offerPackType = OfferPackType::SkillPack;
    skill->resetTime = 24;
    skill->price = 30;
    // The order of this list is also the order of the tiles from left to right in the offer
    // dialog.
    skill->rewards = {{PlayerResourceType::RaiseWallCount, 2},
                      {PlayerResourceType::CoinShowerCount, 2},
                      {PlayerResourceType::DropGiantCount, 2}};
    auto* welcome = root->CreateChild("WelcomePack")->AddComponent<RechargePack>();
    welcome->offerPackType = OfferPackType::WelcomePack;
    welcome->resetTime = 24;
    welcome->purchaseID = "welcomepack_999";
    welcome->rewards = {{PlayerResourceType::PrimaryCurrency, 5000},
                        {PlayerResourceType::PremiumCurrency, 150},
                        {PlayerResourceType::DropGiantCount, 3}};
    manager->skillPack = skill;
    manager->welcomePack = welcome;
    // The list holds the same two objects as the fields above, as their common base type, so code
    // can go through the packs without knowing their kinds.
    manager->packs = {engine::Handle<OfferPack>(skill), engine::Handle<OfferPack>(welcome)};
}

// Does nothing unless both the root and the GUI manager are given. The store's own sprites are
// registered before the screens that name them, but names such as "panel_mask", "icon_coin" and
// "button_blue" come from the shared atlas, which RegisterSprites has to fill. Call this once:
// sprite registration stops early on a repeat, but the dialogs would be built and listed again.
void BuildStoreScreens(GameObject* uiRoot, GUIManager* gui) {
    if (!uiRoot || !gui)
        return;
    RegisterStoreSprites();
    BuildShopDialog(uiRoot, gui);
    BuildRewardPopup(uiRoot, gui);
    BuildOfferPackDialog(uiRoot, gui);
    BuildBannerForm(uiRoot);
}

}  // namespace content
