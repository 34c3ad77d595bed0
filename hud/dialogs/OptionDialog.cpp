/*
 * Keeps four sliding toggles in step with the settings behind them. A click flips the stored value
 * and then calls the matching update method, which reads the value back and moves the knob, so the
 * dialog holds no copy that could drift. Show runs all four updates before it opens. Music, sound
 * and vibration come from the player's save record, notifications from the host.
 */
#include "hud/dialogs/OptionDialog.h"

#include "app/host/Platform.h"
#include "app/startup/GameShell.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"

namespace {

using Record = SavedDataManager::PlayerSave::Record;

// Null when there is no player save: the three saved settings then read as off, and clicking them
// changes nothing.
Record* SaveRecord() {
    SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    return save ? &save->record() : nullptr;
}

}  // namespace

void OptionDialog::AttemptInitializeGUIPopup() {
    SystemDialog::AttemptInitializeGUIPopup();
    if (engine::UIButton* button = button_Music.get())
        button->onClick.Add(this, &OptionDialog::OnMusicButtonClick);
    if (engine::UIButton* button = button_Sound.get())
        button->onClick.Add(this, &OptionDialog::OnSoundButtonClick);
    if (engine::UIButton* button = button_Vibration.get())
        button->onClick.Add(this, &OptionDialog::OnVibrationButtonClick);
    if (engine::UIButton* button = button_Notifications.get())
        button->onClick.Add(this, &OptionDialog::OnNotificationButtonClick);
}

void OptionDialog::Show() {
    UpdateMusicButton();
    UpdateSoundButton();
    UpdateVibrationButton();
    UpdateNotificationButton();
    ShowScaled(nullptr, false);
}

bool OptionDialog::MusicOn() {
    const Record* record = SaveRecord();
    return record && record->musicon();
}

bool OptionDialog::SoundOn() {
    const Record* record = SaveRecord();
    return record && record->sfxon();
}

bool OptionDialog::VibrationOn() {
    const Record* record = SaveRecord();
    return record && record->vibrationon();
}

bool OptionDialog::NotificationsOn() {
    // Without a host there is no notification setting to read: it reads as on.
    return !Platform::HasHost() || Platform::IsNotificationOn();
}

void OptionDialog::RefreshToggle(engine::Transform* knob, engine::UISprite* background, bool on) {
    if (knob) {
        // Ends a slide still under way, so that quick taps do not leave two tweens pulling at one
        // knob. The new slide starts from where the knob stands and goes to x = 39 for on or x =
        // -39 for off.
        engine::Tweens::Kill(knob);
        engine::Tweens::LocalMoveX(knob, on ? KNOB_X : -KNOB_X, KNOB_SECONDS)
            ->SetEase(engine::Ease::OutCirc)
            .SetUpdate(true);
    }
    if (background)
        background->set_spriteName(on ? ON_BACKGROUND : OFF_BACKGROUND);
}

void OptionDialog::UpdateMusicButton() {
    const bool on = MusicOn();
    RefreshToggle(toggle_Music.get(), sprite_MusicBG.get(), on);
    // Show comes through here as well as a click, so opening the settings hands the current music
    // state to the shell again.
    if (GameShell* shell = GameShell::Current())
        shell->SetBGMState(on);
}

void OptionDialog::UpdateSoundButton() {
    RefreshToggle(toggle_Sound.get(), sprite_SoundBG.get(), SoundOn());
}

void OptionDialog::UpdateVibrationButton() {
    RefreshToggle(toggle_Vibration.get(), sprite_VibrationBG.get(), VibrationOn());
}

void OptionDialog::UpdateNotificationButton() {
    RefreshToggle(toggle_Notifications.get(), sprite_NotificationsBG.get(), NotificationsOn());
}

void OptionDialog::OnMusicButtonClick() {
    if (Record* record = SaveRecord())
        record->set_musicon(!record->musicon());
    UpdateMusicButton();
}

void OptionDialog::OnSoundButtonClick() {
    if (Record* record = SaveRecord())
        record->set_sfxon(!record->sfxon());
    UpdateSoundButton();
}

void OptionDialog::OnVibrationButtonClick() {
    if (Record* record = SaveRecord())
        record->set_vibrationon(!record->vibrationon());
    UpdateVibrationButton();
}

void OptionDialog::OnNotificationButtonClick() {
    if (Platform::HasHost())
        Platform::SetNotificationStatus(!Platform::IsNotificationOn());
    // Asks the host again instead of assuming the change was made, so the knob shows the status
    // the host really reports.
    UpdateNotificationButton();
}
