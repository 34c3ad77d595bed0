/*
 * Builds the game's system dialogs in code and hands them to the GUI manager. BuildSystemDialogs
 * registers the sprites first, then each builder adds a dialog under the UI root, fills its fields
 * with the widgets it creates and stores it in its GUIManager slot. Two hooks tie the dialogs to
 * other screens: the level-up dialog opens the rate question and the main page opens the settings.
 * Both are set only on screens already present in the manager, so those have to be built earlier.
 */
#include "content/screens/SystemDialogs.h"

#include <string>

#include "app/gui/GUIManager.h"
#include "content/screens/ScreenKit.h"
#include "data/screens/LevelUpDialog.h"
#include "engine/core/Core.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteCatalogue.h"
#include "hud/dialogs/ExitDialog.h"
#include "hud/dialogs/ExitDialogWithFreeCoin.h"
#include "hud/dialogs/OptionDialog.h"
#include "hud/dialogs/RateDialogs.h"
#include "hud/page/MainPage.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using screenkit::AddScreen;
using screenkit::Child;
using screenkit::Sprite;

const Color kBorder{1.0f, 0.96f, 0.86f, 1.0f};
constexpr int kToggleWidth = 130;
constexpr int kToggleHeight = 52;
// Against the toggle height of 52, this leaves a rim of 3 units above and below the knob.
constexpr int kKnobSize = 46;

// The default catalogue is dereferenced unchecked, so it must exist before this runs.
void RegisterDialogSprites() {
    engine::UISpriteCatalogue& atlas = *engine::UISpriteCatalogue::Default();
    // One sprite stands for the whole set: the four are added together, so finding the first means
    // the rest were added too. A sprite added elsewhere under this name would make the others be
    // skipped.
    if (atlas.Find(OptionDialog::ON_BACKGROUND))
        return;
    // A radius of 19 on a height of 40 is just under half, which gives the track nearly round
    // ends. The off track has the same size and radius, so only the fill changes between the two
    // states.
    atlas.AddRoundedRect(OptionDialog::ON_BACKGROUND, 96, 40, 19.0f, Color{0.30f, 0.80f, 0.35f, 1.0f}, 3.0f,
                         kBorder);
    atlas.AddRoundedRect(OptionDialog::OFF_BACKGROUND, 96, 40, 19.0f, Color{0.32f, 0.30f, 0.40f, 1.0f}, 3.0f,
                         kBorder);
    atlas.AddCircle("set_knob", 48, Color::white(), 3.0f, Color{0.55f, 0.55f, 0.62f, 1.0f});
    atlas.AddGradient("button_red", 96, 64, Color{1.0f, 0.45f, 0.40f, 1.0f}, Color{0.78f, 0.16f, 0.18f, 1.0f},
                      14.0f);
}

/// This file's texts: their words first, at the windows' text depth.
engine::UILabel* Label(GameObject* parent, const std::string& name, const std::string& text, Vector3 position,
                       int size) {
    // Depth 4 puts text over the window background at 1, button faces at 2, and icons and knobs at
    // 3.
    return screenkit::Label(parent, name, position, size, 4, text);
}

engine::UIButton* Button(GameObject* parent, const std::string& name, const std::string& sprite,
                         const std::string& text, Vector3 position, int width, int height) {
    engine::UISprite* look = Sprite(parent, name, sprite, position, width, height, 2);
    engine::UIButton* button = screenkit::MakeButton(look);
    // Callers pass an empty text when the sprite says enough, as on the close button, or when they
    // add their own icon and labels to the button afterwards.
    if (!text.empty())
        Label(look->gameObject(), "label", text, {0, 0, 0}, 32);
    return button;
}

/// The dialog's window: its panel and its title.
template <class Dialog>
GameObject* Window(Dialog* dialog, int width, int height, const std::string& title) {
    GameObject* window = Child(dialog->gameObject(), "Window");
    dialog->window = window->transform();
    Sprite(window, "Background", "panel_window", {0, 0, 0}, width, height, 1);
    // Positions count from the window's centre, so half the height is the top edge and the title
    // sits 58 below it: a height of 380 gives y = 132, and 560 gives y = 222.
    Label(window, "label_Title", title, {0, height * 0.5f - 58.0f, 0}, 44);
    return window;
}

void BuildExitDialog(GameObject* ui_root, GUIManager* gui) {
    auto* dialog = AddScreen<ExitDialog>(ui_root, "ExitDialog", gui);
    GameObject* window = Window(dialog, 540, 380, "Leaving already?");
    Label(window, "label_Message", "Your machine keeps your coins\nuntil you come back.", {0, 20, 0}, 30);
    // With a width of 220 and centres at -125 and 125, the two buttons leave a gap of 30 between
    // them and end at 235, inside the window's half width of 270.
    dialog->affirmativeButton = Button(window, "button_Quit", "button_red", "Quit", {-125, -110, 0}, 220, 84);
    dialog->negativeButton =
        Button(window, "button_Close", "button_green", "Play on", {125, -110, 0}, 220, 84);
    gui->exitDialog = dialog;
}

void BuildExitDialogWithFreeCoin(GameObject* ui_root, GUIManager* gui) {
    auto* dialog = AddScreen<ExitDialogWithFreeCoin>(ui_root, "ExitDialogWithFreeCoin", gui);
    GameObject* window = Window(dialog, 560, 520, "Out of coins?");
    Label(window, "label_Message", "Take these before you go:", {0, 110, 0}, 30);
    dialog->btn_FreeCoin = Button(window, "btn_FreeCoin", "button_green", "", {0, 10, 0}, 300, 96);
    GameObject* free = dialog->btn_FreeCoin->gameObject();
    Sprite(free, "icon", "icon_coin", {-80, 0, 0}, 60, 60, 3);
    // The zero is only the starting text; the dialog keeps the label so that the amount can be
    // written later.
    dialog->label_freeCoinAmount = Label(free, "label_freeCoinAmount", "0", {30, 0, 0}, 40);
    // This has the same place and size as btn_FreeCoin, so the two cover each other completely
    // when both are active.
    dialog->btn_FreeCoinVideo = Button(window, "btn_FreeCoinVideo", "button_blue", "", {0, 10, 0}, 300, 96);
    GameObject* video = dialog->btn_FreeCoinVideo->gameObject();
    Label(video, "label_Watch", "Watch", {-80, 0, 0}, 30);
    Sprite(video, "icon", "icon_coin", {10, 0, 0}, 56, 56, 3);
    dialog->label_freeCoinVideoAmount = Label(video, "label_freeCoinVideoAmount", "0", {80, 0, 0}, 40);
    dialog->affirmativeButton = Button(window, "button_Quit", "button_red", "Quit", {-125, -160, 0}, 220, 84);
    dialog->negativeButton =
        Button(window, "button_Close", "button_green", "Play on", {125, -160, 0}, 220, 84);
    gui->exitDialogWithFreeCoin = dialog;
}

void BuildRateDialogs(GameObject* ui_root, GUIManager* gui) {
    auto* question = AddScreen<RatePrerequisiteDialog>(ui_root, "RatePrerequisiteDialog", gui);
    GameObject* window = Window(question, 520, 340, "Enjoying the game?");
    Label(window, "label_Message", "Tell us how the machine treats you.", {0, 10, 0}, 28);
    question->affirmativeButton =
        Button(window, "button_Yes", "button_green", "Yes!", {-120, -95, 0}, 210, 84);
    question->negativeButton = Button(window, "button_No", "button_blue", "Not yet", {120, -95, 0}, 210, 84);
    gui->ratePrerequisiteDialog = question;

    auto* rate = AddScreen<RateDialog>(ui_root, "RateDialog", gui);
    window = Window(rate, 520, 340, "Rate us");
    Label(window, "label_Message", "A good rating keeps new\nmachines coming.", {0, 20, 0}, 30);
    rate->button_Confirm =
        Button(window, "button_Confirm", "button_green", "Rate now", {0, -100, 0}, 260, 84);
    gui->rateDialog = rate;
    // Without a level-up dialog in the manager the hook is skipped. The lambda captures nothing
    // and looks the question up when called, so it holds no pointer that could go stale and does
    // nothing if the dialog is gone.
    if (LevelUpDialog* level_up = gui->levelUpDialog.get())
        level_up->showRatePrerequisiteDialog = [] {
            if (RatePrerequisiteDialog* dialog = GUIManager::RatePrerequisiteDialog())
                dialog->Show();
        };
}

// The pieces of one toggle that the dialog must hold on to. The pointers don't own anything; the
// objects belong to the window's tree.
struct ToggleParts {
    engine::UIButton* button;
    engine::Transform* knob;
    engine::UISprite* background;
};

// Builds one settings row at height y, with the text on the left and the track on the right. It
// starts in the on look, with the on background and the knob at KNOB_X, whatever the stored
// setting is.
ToggleParts Toggle(GameObject* window, const std::string& name, const std::string& text, float y) {
    Label(window, "label_" + name, text, {-110, y, 0}, 34);
    engine::UISprite* background = Sprite(window, "button_" + name, OptionDialog::ON_BACKGROUND, {140, y, 0},
                                          kToggleWidth, kToggleHeight, 2);
    // The collider goes on the track rather than the knob, so the track catches the taps.
    background->gameObject()->AddComponent<engine::UICollider>();
    auto* button = background->gameObject()->AddComponent<engine::UIButton>();
    engine::UISprite* knob = Sprite(background->gameObject(), "toggle_" + name, "set_knob",
                                    {OptionDialog::KNOB_X, 0, 0}, kKnobSize, kKnobSize, 3);
    // The press look goes on the knob: the background's sprite is the toggle's state.
    button->tweenTarget = knob->gameObject();
    // Matches the sprite the knob was made with, so the button's normal state and the knob's first
    // look agree.
    button->normalSprite = "set_knob";
    return {button, knob->transform(), background};
}

void BuildOptionDialog(GameObject* ui_root, GUIManager* gui) {
    auto* dialog = AddScreen<OptionDialog>(ui_root, "OptionDialog", gui);
    GameObject* window = Window(dialog, 520, 560, "Settings");
    // Centred near the corner of a 520 by 560 window, the button reaches x = 270 and y = 290, so
    // it overhangs the right and top edges by 10.
    dialog->backButton = Button(window, "button_close", "button_close", "", {230, 250, 0}, 80, 80);
    // Rows are 90 apart, from 130 down to -140. One more at -230 would end at -256, still inside
    // the bottom edge at -280.
    const ToggleParts music = Toggle(window, "Music", "Music", 130);
    dialog->button_Music = music.button;
    dialog->toggle_Music = music.knob;
    dialog->sprite_MusicBG = music.background;
    const ToggleParts sound = Toggle(window, "Sound", "Sound", 40);
    dialog->button_Sound = sound.button;
    dialog->toggle_Sound = sound.knob;
    dialog->sprite_SoundBG = sound.background;
    const ToggleParts vibration = Toggle(window, "Vibration", "Vibration", -50);
    dialog->button_Vibration = vibration.button;
    dialog->toggle_Vibration = vibration.knob;
    dialog->sprite_VibrationBG = vibration.background;
    const ToggleParts notifications = Toggle(window, "Notifications", "Notifications", -140);
    dialog->button_Notifications = notifications.button;
    dialog->toggle_Notifications = notifications.knob;
    dialog->sprite_NotificationsBG = notifications.background;
    gui->optionDialog = dialog;
}

/// The HUD's settings button (in its option panel) opens the settings.
void WireSettingsButton(GUIManager* gui) {
    // The settings dialog is looked up at the tap, so only the main page has to exist when this
    // runs.
    if (MainPage* page = gui->mainPage.get())
        page->openSettings = [] {
            if (OptionDialog* dialog = GUIManager::OptionDialog())
                dialog->Show();
        };
}

}  // namespace

// Does nothing unless both the root and the manager are given. A repeated call skips the sprites
// but runs the builders again and reassigns the manager's slots.
void BuildSystemDialogs(GameObject* ui_root, GUIManager* gui) {
    if (!ui_root || !gui)
        return;
    // Comes before the builders because the quit buttons and the toggles use these sprites by
    // name.
    RegisterDialogSprites();
    BuildExitDialog(ui_root, gui);
    BuildExitDialogWithFreeCoin(ui_root, gui);
    BuildRateDialogs(ui_root, gui);
    BuildOptionDialog(ui_root, gui);
    WireSettingsButton(gui);
}

}  // namespace content
