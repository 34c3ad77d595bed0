/*
 * Builds the welcome-back, compensation, out-of-coins, out-of-gems and piggy bank dialogs from a
 * few local helpers, and the fill effect of the HUD's pig. Each dialog builder adds its screen,
 * fills the dialog's fields with the widgets it makes and ends by storing the dialog in the
 * GUIManager. BuildRegenScreens runs these builders in turn, while AddPiggyFillEffect stands apart
 * and is called when the main page is built. Where several offers share one place in a window, the
 * builder makes them all and does not choose between them.
 */
#include "content/screens/RegenScreens.h"

#include "content/screens/PiggyFillSparks.h"
#include "content/screens/ScreenKit.h"

#include <string>

#include "app/gui/GUIManager.h"
#include "daily/piggy/PiggyBankDialog.h"
#include "daily/regen/UpdateCompensationDialog.h"
#include "daily/regen/WelcomeBackDialog.h"
#include "data/progression/WidgetPlayerResource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteCatalogue.h"
#include "store/shop/NotEnoughCashDialog.h"
#include "store/shop/NotEnoughCoinDialog.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;
using screenkit::AddScreen;
using screenkit::Child;

/// This file's texts name their words before their depth, and stand over their windows by default.
engine::UILabel* Label(GameObject* parent, const std::string& name, Vector3 position, int fontSize,
                       const std::string& text = {}, int depth = 3) {
    // The default depth of 3 is above a window's background at 1 and a button at 2. Anything that
    // lies higher, such as the help window, has to pass its own depth.
    return screenkit::Label(parent, name, position, fontSize, depth, text);
}

/// A label wrapped to `width` that grows downward as its text needs.
engine::UILabel* TextBlock(GameObject* parent, const std::string& name, Vector3 position, int fontSize,
                           int width, const std::string& text) {
    engine::UILabel* label = Label(parent, name, position, fontSize, text);
    label->overflow = engine::UILabel::Overflow::ResizeHeight;
    label->SetDimensions(width, fontSize + 8);
    return label;
}

engine::UISprite* Sprite(GameObject* parent, const std::string& name, const std::string& sprite,
                         Vector3 position, int width, int height, int depth = 1) {
    // rfind with a start position of 0 can match only at the beginning, so the tests below are
    // prefix tests: "button_back" becomes sliced, while "icon_coin" keeps the type that screenkit
    // gave it.
    engine::UISprite* s = screenkit::Sprite(parent, name, sprite, position, width, height, depth);
    // Panels, buttons and bars stretch by their rounded corners.
    if (sprite.rfind("panel_", 0) == 0 || sprite.rfind("button_", 0) == 0 ||
        sprite.rfind("progress_", 0) == 0)
        s->type = engine::UISprite::Type::Sliced;
    return s;
}

/// A button in `look` with a caption.
engine::UIButton* Button(GameObject* parent, const std::string& name, const std::string& look,
                         Vector3 position, int width, int height, const std::string& caption = {},
                         int depth = 2) {
    engine::UISprite* sprite = Sprite(parent, name, look, position, width, height, depth);
    engine::UIButton* button = screenkit::MakeButton(sprite);
    // The caption goes one depth above its button. Builders leave it empty when a button needs
    // several parts side by side, and then add their own labels and icons.
    if (!caption.empty())
        Label(sprite->gameObject(), "label_Caption", {0, 0, 0}, 32, caption, depth + 1);
    return button;
}

/// The dimmed backdrop behind a dialog's window.
GameObject* Mask(GameObject* dialog) {
    // Reaches 40 past the 720 x 1280 page on the left and right and 60 at the top and bottom.
    // Depth 0 keeps it under the window.
    return Sprite(dialog, "mask", "panel_mask", {0, 0, 0}, 800, 1400, 0)->gameObject();
}

/// A dialog window: its panel, the close button in the top right corner (the dialog's back button) and
/// the title.
template <class Dialog>
GameObject* Window(Dialog* dialog, int width, int height, const std::string& title, bool closable = true) {
    // Works for any dialog type that has window and backButton members. The returned object is the
    // centre from which the builders place their contents.
    GameObject* window = Child(dialog->gameObject(), "window");
    dialog->window = window->transform();
    Sprite(window, "Background", "panel_window", {0, 0, 0}, width, height);
    // The close button's centre is 30 in from the corner: a 600 x 640 window puts it at (270,
    // 290), and at 80 wide it juts out 10. When closable is false, backButton is left as it was.
    if (closable)
        dialog->backButton = Button(window, "button_close", "button_close",
                                    {width * 0.5f - 30.0f, height * 0.5f - 30.0f, 0}, 80, 80);
    Label(window, "label_Title", {0, height * 0.5f - 70.0f, 0}, 48, title);
    return window;
}

/// A row of an icon and an amount label to its right.
engine::UILabel* AmountRow(GameObject* row, const std::string& icon, const std::string& labelName, int size) {
    // One size sets the whole row: 72 gives a 72-wide icon at -64.8 and a label of font size 72 at
    // 28.8. The name "Icon" matters, as the compensation dialog looks the picture up by it.
    Sprite(row, "Icon", icon, {-size * 0.9f, 0, 0}, size, size, 3);
    engine::UILabel* label = Label(row, labelName, {size * 0.4f, 0, 0}, size);
    return label;
}

void BuildWelcomeBackDialog(GameObject* uiRoot, GUIManager* gui) {
    auto* dialog = AddScreen<WelcomeBackDialog>(uiRoot, "WelcomeBackDialog", gui);
    dialog->mask = Mask(dialog->gameObject());
    GameObject* window = Window(dialog, 600, 640, "Welcome back!");
    dialog->button_Helper = Button(window, "button_Helper", "button_back", {-270, 290, 0}, 70, 70, "?");

    // This group and maxRegen below are two versions of the same message at the same height, each
    // under its own parent so that it can be switched as a whole.
    GameObject* amount = Child(window, "coinRegenAmount", {0, 77, 0});
    dialog->coinRegenAmount = amount;
    Label(amount, "label_Caption", {0, 90, 0}, 30, "Coins regenerated while you were away");
    dialog->label_RegAmount = AmountRow(amount, "icon_coin", "label_RegAmount", 72);

    GameObject* max = Child(window, "maxRegen", {0, 77, 0});
    dialog->maxRegen = max;
    TextBlock(max, "label_Max", {0, 40, 0}, 32, 480, "Your coins are at the regeneration limit.");

    dialog->button_DoubleCoin =
        Button(window, "button_DoubleCoin", "button_blue", {0, -85, 0}, 360, 90, "x2  Watch a video");
    // This and the free-coin, shop and welcome-pack buttons below all stand at (0, -140) as
    // alternatives. It gets no caption from Button because its text, gem icon and price have to
    // sit side by side.
    dialog->button_TriplePurchase =
        Button(window, "button_TriplePurchase", "button_green", {0, -140, 0}, 360, 90);
    GameObject* triple = dialog->button_TriplePurchase->gameObject();
    Label(triple, "label_Caption", {-70, 0, 0}, 34, "x3  for");
    Sprite(triple, "icon_cash", "icon_cash", {40, 0, 0}, 44, 44, 3);
    dialog->label_purchasePirce = Label(triple, "label_purchasePirce", {90, 0, 0}, 34);

    dialog->button_FreeCoin = Button(window, "button_FreeCoin", "button_blue", {0, -140, 0}, 360, 90);
    GameObject* free = dialog->button_FreeCoin->gameObject();
    Label(free, "label_Caption", {-60, 0, 0}, 32, "Video for +");
    dialog->label_ExtraCoinReward = Label(free, "label_ExtraCoinReward", {70, 0, 0}, 32);
    Sprite(free, "icon_coin", "icon_coin", {125, 0, 0}, 40, 40, 3);
    dialog->button_Shop =
        Button(window, "button_Shop", "button_green", {0, -140, 0}, 360, 90, "Get more coins");
    dialog->button_WelcomePack =
        Button(window, "button_WelcomePack", "button_green", {0, -140, 0}, 360, 90, "Welcome pack");

    // The help window: how regeneration works, with the player's current rates.
    GameObject* help = Child(window, "helperWindow", {0, 0, 0});
    // The help window lies inside the dialog's window and covers it by depth: background at 5,
    // labels and button at 6, the button's caption at 7, against 3 at most for the parts beneath.
    dialog->helperWindow = help->transform();
    Sprite(help, "Background", "panel_window", {0, 0, 0}, 560, 600, 5);
    Label(help, "label_Title", {0, 240, 0}, 40, "Free coins", 6);
    // Adds one row and returns its value label, left empty for the dialog to fill. For y = 130 the
    // caption stands at 160 and the value at 120; the rows are 110 apart.
    auto rate = [&](const char* name, float y, const char* caption) {
        Label(help, std::string(name) + "_caption", {0, y + 30, 0}, 28, caption, 6);
        return Label(help, name, {0, y - 10, 0}, 34, {}, 6);
    };
    dialog->label_online_regen_rate = rate("label_online_regen_rate", 130, "One coin while playing every");
    dialog->label_offline_regen_rate = rate("label_offline_regen_rate", 20, "One coin while away every");
    dialog->label_regen_limit = rate("label_regen_limit", -90, "Coins come back up to");
    dialog->button_CloseHelperWindow =
        Button(help, "button_CloseHelperWindow", "button_green", {0, -220, 0}, 220, 80, "OK", 6);
    help->SetActive(false);
    gui->welcomeBackDialog = dialog;
}

void BuildUpdateCompensationDialog(GameObject* uiRoot, GUIManager* gui) {
    auto* dialog = AddScreen<UpdateCompensationDialog>(uiRoot, "UpdateCompensationDialog", gui);
    Mask(dialog->gameObject());
    // Collected, never dismissed: no close button.
    GameObject* window = Window(dialog, 580, 520, "A gift for you", false);
    dialog->label_Desc =
        TextBlock(window, "label_Desc", {0, 130, 0}, 28, 500,
                  "Thank you for playing since the early days! The game has changed; this makes up "
                  "for upgrades you once bought.");
    GameObject* coin = Child(window, "Coin", {-120, -20, 0});
    dialog->label_Coin = AmountRow(coin, "icon_coin", "label_Coin", 60);
    // The fly-off starts from the picture that AmountRow has just made, so this must follow that
    // call. The cash row below works the same way.
    dialog->location_CoinOrigin = coin->transform()->Find("Icon");
    GameObject* cash = Child(window, "Cash", {120, -20, 0});
    dialog->label_Cash = AmountRow(cash, "icon_cash", "label_Cash", 60);
    dialog->location_CashOrigin = cash->transform()->Find("Icon");
    dialog->button_Collect =
        Button(window, "button_Collect", "button_collect", {0, -180, 0}, 280, 90, "Collect");
    gui->updateCompensationDialog = dialog;
}

void BuildNotEnoughCoinDialog(GameObject* uiRoot, GUIManager* gui) {
    auto* dialog = AddScreen<NotEnoughCoinDialog>(uiRoot, "NotEnoughCoinDialog", gui);
    dialog->mask = Mask(dialog->gameObject());
    GameObject* window = Window(dialog, 560, 500, "Out of coins");
    Label(window, "label_Message", {0, 130, 0}, 30, "You need a coin to drop a coin.");
    dialog->label_OnlineRegenSecondsRemaining =
        Label(window, "label_OnlineRegenSecondsRemaining", {0, 80, 0}, 32);
    // The video, free-coin and welcome-pack buttons share the window's centre and cover one
    // another if more than one is active. Each is a separate object with its own labels, so
    // switching the button switches its text and icon too.
    dialog->button_FreeCoinVideo = Button(window, "button_FreeCoinVideo", "button_blue", {0, 0, 0}, 360, 90);
    GameObject* video = dialog->button_FreeCoinVideo->gameObject();
    Label(video, "label_Caption", {-50, 0, 0}, 32, "Video for +", 3);
    dialog->label_FreeCoinVideoAmount = Label(video, "label_FreeCoinVideoAmount", {75, 0, 0}, 32);
    Sprite(video, "icon_coin", "icon_coin", {130, 0, 0}, 40, 40, 3);
    dialog->button_FreeCoin = Button(window, "button_FreeCoin", "button_green", {0, 0, 0}, 360, 90);
    GameObject* free = dialog->button_FreeCoin->gameObject();
    Label(free, "label_Caption", {-30, 0, 0}, 32, "Free +", 3);
    dialog->label_FreeCoinAmount = Label(free, "label_FreeCoinAmount", {38, 0, 0}, 32);
    Sprite(free, "icon_coin", "icon_coin", {100, 0, 0}, 40, 40, 3);
    dialog->button_WelcomePack =
        Button(window, "button_WelcomePack", "button_green", {0, 0, 0}, 360, 90, "Welcome pack");
    // The height comes from a constant of the dialog class, so that class and this layout cannot
    // drift apart on where the button stands.
    dialog->button_Shop = Button(window, "button_Shop", "button_green",
                                 {0, NotEnoughCoinDialog::SHOP_Y_ALONE, 0}, 360, 90, "Get coins");
    gui->notEnoughCoinDialog = dialog;
}

void BuildNotEnoughCashDialog(GameObject* uiRoot, GUIManager* gui) {
    auto* dialog = AddScreen<NotEnoughCashDialog>(uiRoot, "NotEnoughCashDialog", gui);
    dialog->mask = Mask(dialog->gameObject());
    GameObject* window = Window(dialog, 560, 520, "Not enough gems");
    Label(window, "label_Message", {0, 120, 0}, 30, "You need more premium currency.");
    // Shares its place with the welcome-pack button below, as in the out-of-coins dialog.
    dialog->button_FreeCash = Button(window, "button_FreeCash", "button_blue", {0, 10, 0}, 360, 90);
    GameObject* video = dialog->button_FreeCash->gameObject();
    Label(video, "label_Caption", {-50, 0, 0}, 32, "Video for +", 3);
    dialog->label_FreeCashAmount = Label(video, "label_FreeCashAmount", {75, 0, 0}, 32);
    Sprite(video, "icon_cash", "icon_cash", {120, 0, 0}, 40, 40, 3);
    dialog->button_WelcomePack =
        Button(window, "button_WelcomePack", "button_green", {0, 10, 0}, 360, 90, "Welcome pack");
    dialog->button_Shop = Button(window, "button_Shop", "button_green",
                                 {0, NotEnoughCashDialog::SHOP_Y_ALONE, 0}, 360, 90, "Get gems");
    gui->notEnoughCashDialog = dialog;
}

/// The bank art's sprites, drawn once: the pig and the two coin icons of its content.
void RegisterPiggySprites() {
    engine::UISpriteCatalogue& atlas = *engine::UISpriteCatalogue::Default();
    if (atlas.Find("piggy_bank"))
        return;
    const engine::Color pink{0.98f, 0.62f, 0.74f, 1.0f};
    const engine::Color rim{0.75f, 0.32f, 0.48f, 1.0f};
    // A plain circle that the dialog stretches: drawn 280 x 220 it is the pig's body, and drawn
    // again at 90 x 64 the snout. The "piggy_" prefix is not among those Sprite slices.
    atlas.AddCircle("piggy_bank", 128, pink, 8.0f, rim);
    atlas.AddCircle("piggy_coin", 64, engine::Color{1.0f, 0.78f, 0.16f, 1.0f}, 6.0f, rim);
    atlas.AddCircle("piggy_cash", 64, engine::Color{0.30f, 0.95f, 0.55f, 1.0f}, 6.0f, rim);
}

/// A wallet counter of the piggy bank dialog, over the HUD's own (the dialog covers it): a pill with the
/// resource's icon, where fly-offs land, and the amount; tapping it opens the shop on that resource.
WidgetPlayerResource* PiggyCounter(GameObject* parent, const std::string& name, PlayerResourceType type,
                                   const std::string& icon, Vector3 position,
                                   engine::Handle<engine::UIButton>& button) {
    // Depth 6 puts the counter above the dialog's window, whose highest label is at 5. Unlike the
    // HUD's counter, the widget sits on the button's own object, so the label's offset of 16 is
    // given directly.
    button = Button(parent, name, "panel_hud", position, 230, 62, {}, 6);
    GameObject* go = button->gameObject();
    engine::UISprite* icon_sprite = Sprite(go, "Icon", icon, {-88, 0, 0}, 56, 56, 7);
    auto* widget = go->AddComponent<WidgetPlayerResource>();
    widget->m_resource_type = type;
    widget->m_label = Label(go, "Amount", {16, 2, 0}, 34, {}, 7);
    widget->m_flyoff_destination = icon_sprite->transform();
    // 20 to the right of the icon and 56 below it, the same offsets as on the HUD's counter.
    widget->m_flyoff_text_origin = Child(go, "TextOrigin", {-68, -56, 0})->transform();
    return widget;
}

void BuildPiggyBankDialog(GameObject* uiRoot, GUIManager* gui) {
    // Comes first because the sprites below refer to these pictures by name.
    RegisterPiggySprites();
    auto* dialog = AddScreen<PiggyBankDialog>(uiRoot, "PiggyBankDialog", gui);
    // The dialog covers the machine (the main camera is off while it shows).
    Sprite(dialog->gameObject(), "Backdrop", "texture_background", {0, 0, 0}, 800, 1400, 0);
    GameObject* window = Window(dialog, 640, 900, "Piggy Bank");
    dialog->coinFlyoffStartLocation =
        Sprite(window, "Pig", "piggy_bank", {0, 180, 0}, 280, 220, 2)->transform();
    Sprite(window, "Snout", "piggy_bank", {0, 150, 0}, 90, 64, 3);
    Label(window, "label_Slot", {0, 325, 0}, 26, "Coins that fall in the gutters land here", 3);
    // The full and half-full texts, one pair for coins and one for cash, all stand over the pig at
    // the same point. They are kept as objects and not as labels, since their words are fixed and
    // only their visibility has to change.
    dialog->largeAmountCoin = Label(window, "largeAmountCoin", {0, 225, 0}, 44, "FULL!", 4)->gameObject();
    dialog->mediumAmountCoin =
        Label(window, "mediumAmountCoin", {0, 225, 0}, 36, "Half full", 4)->gameObject();
    dialog->largeAmountCash = Label(window, "largeAmountCash", {0, 225, 0}, 44, "FULL!", 4)->gameObject();
    dialog->mediumAmountCash =
        Label(window, "mediumAmountCash", {0, 225, 0}, 36, "Half full", 4)->gameObject();
    GameObject* amount = Child(window, "Amount", {0, 20, 0});
    dialog->sprite_CoinIcon = Sprite(amount, "sprite_CoinIcon", "piggy_coin", {-60, 0, 0}, 64, 64, 3);
    dialog->label_SavedCoinAmount = Label(amount, "label_SavedCoinAmount", {40, 0, 0}, 60);
    dialog->label_Capacity = Label(window, "label_Capacity", {0, -35, 0}, 28);
    Label(window, "label_AlsoInside", {0, -95, 0}, 30, "Also inside", 3);
    for (size_t i = 0; i < dialog->rewardItems.size(); ++i) {
        // Centres a row of two: slot 0 lands at -80 and slot 1 at 80. With another number of items
        // the 0.5 would have to change to keep the row centred.
        const float x = (static_cast<float>(i) - 0.5f) * 160.0f;
        GameObject* slot = Child(window, "RewardItem" + std::to_string(i), {x, -170, 0});
        dialog->rewardItems[i].root = slot;
        dialog->rewardItems[i].icon = Sprite(slot, "icon", "icon_chest", {-30, 0, 0}, 56, 56, 3);
        dialog->rewardItems[i].amount = Label(slot, "amount", {30, 0, 0}, 34);
    }
    dialog->button_Break = Button(window, "button_Break", "button_green", {0, -320, 0}, 360, 100);
    dialog->label_Price = Label(dialog->button_Break->gameObject(), "label_Price", {0, 0, 0}, 40, {}, 3);
    dialog->label_Gain = Label(window, "label_Gain", {0, 110, 0}, 48, {}, 5);
    // The counters hang on the dialog and not on its window, so moving or scaling the window
    // leaves them in place. At 230 wide and 130 either side of the centre they stay 30 apart.
    dialog->widgetPrimary =
        PiggyCounter(dialog->gameObject(), "widgetPrimary", PlayerResourceType::PrimaryCurrency, "icon_coin",
                     {-130, 513, 0}, dialog->button_PrimaryCurrency);
    dialog->widgetPremium =
        PiggyCounter(dialog->gameObject(), "widgetPremium", PlayerResourceType::PremiumCurrency, "icon_cash",
                     {130, 513, 0}, dialog->button_PremiumCurrency);
    // Shown while the dialog is.
    dialog->widgetPrimary->gameObject()->SetActive(false);
    dialog->widgetPremium->gameObject()->SetActive(false);
    gui->piggyBankDialog = dialog;
}

}  // namespace

// Returns the particle system, which the caller keeps in order to play and stop it, or null when
// there is no button to attach it to.
engine::ParticleSystem* AddPiggyFillEffect(GameObject* piggyButton) {
    if (!piggyButton)
        return nullptr;
    GameObject* go = Child(piggyButton, "fx_PiggyBank");
    auto* fx = go->AddComponent<engine::ParticleSystem>();
    // The system only times the effect (the page plays and stops it); the sparks draw it in the UI.
    fx->loop = false;
    // The ring shows whenever the system plays, so starting by itself would set off a burst nobody
    // asked for.
    fx->playOnAwake = false;
    // The same constant drives the sparks' fade, so the system ends as the ring becomes fully
    // transparent.
    fx->duration = PiggyFillSparks::kSeconds;
    // With no steady emission and no bursts the system gives off no particles of its own; only its
    // clock is used.
    fx->emissionRate = 0.0f;
    fx->bursts.clear();
    // PiggyFillSparks also counts unscaled time. If the two differed, slowing or pausing the game
    // would let the ring fade while the system was still playing.
    fx->useUnscaledTime = true;
    auto* sparks = go->AddComponent<PiggyFillSparks>();
    sparks->source = fx;
    constexpr int kSparks = 8;
    // Eight sparks stand 45 degrees apart, since PiggyFillSparks divides the circle by the number
    // in the list. They are made at the centre and spread by its Update; depth 30 keeps them above
    // the pig's button.
    for (int i = 0; i < kSparks; ++i)
        sparks->sparks.emplace_back(
            Sprite(go, "Spark" + std::to_string(i), "icon_coin", {0, 0, 0}, 22, 22, 30));
    return fx;
}

void BuildRegenScreens(GameObject* uiRoot, GUIManager* gui) {
    // Both are needed: the root as the parent of the screens, and the manager because each builder
    // writes to it unchecked.
    if (!uiRoot || !gui)
        return;
    BuildWelcomeBackDialog(uiRoot, gui);
    BuildUpdateCompensationDialog(uiRoot, gui);
    BuildNotEnoughCoinDialog(uiRoot, gui);
    BuildNotEnoughCashDialog(uiRoot, gui);
    BuildPiggyBankDialog(uiRoot, gui);
}

}  // namespace content
