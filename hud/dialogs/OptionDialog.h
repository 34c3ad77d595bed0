#pragma once
#include <string>

#include "hud/dialogs/SystemDialog.h"

namespace engine {
class UIButton;
class UISprite;
}  // namespace engine

/// The settings: music, sound effects, vibration and notifications, each a sliding toggle. Music,
/// sound and vibration are the player's saved flags (kept with the next save) and act at once;
/// notifications are the host's setting.
class OptionDialog : public SystemDialog {
    DECLARE_COMPONENT(OptionDialog)
public:
    static constexpr float KNOB_X = 39.0f;
    static constexpr float KNOB_SECONDS = 0.2f;
    static constexpr const char* ON_BACKGROUND = "set_openbg";
    static constexpr const char* OFF_BACKGROUND = "set_openbg02";

    OptionDialog() : SystemDialog(HideOrder::HideThenScale) {}

    engine::Handle<engine::UIButton> button_Music;
    engine::Handle<engine::Transform> toggle_Music;
    engine::Handle<engine::UISprite> sprite_MusicBG;
    engine::Handle<engine::UIButton> button_Sound;
    engine::Handle<engine::Transform> toggle_Sound;
    engine::Handle<engine::UISprite> sprite_SoundBG;
    engine::Handle<engine::UIButton> button_Vibration;
    engine::Handle<engine::Transform> toggle_Vibration;
    engine::Handle<engine::UISprite> sprite_VibrationBG;
    engine::Handle<engine::UIButton> button_Notifications;
    engine::Handle<engine::Transform> toggle_Notifications;
    engine::Handle<engine::UISprite> sprite_NotificationsBG;

    void Show();
    void UpdateMusicButton();
    void UpdateSoundButton();
    void UpdateVibrationButton();
    void UpdateNotificationButton();
    void OnMusicButtonClick();
    void OnSoundButtonClick();
    void OnVibrationButtonClick();
    void OnNotificationButtonClick();

    static bool MusicOn();
    static bool SoundOn();
    static bool VibrationOn();
    static bool NotificationsOn();

protected:
    void AttemptInitializeGUIPopup() override;

private:
    static void RefreshToggle(engine::Transform* knob, engine::UISprite* background, bool on);
};
