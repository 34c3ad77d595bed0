#pragma once
#include <array>
#include <string>

#include "app/gui/GUIPage.h"

namespace engine {
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine
class GUIDailyQuestButton;
class GUILevelProgressBar;
class WidgetPlayerResource;

/// The main HUD page over the machine.
class MainPage : public GUIPage {
    DECLARE_COMPONENT(MainPage)
public:
    /// The XP bar; it follows the progression while the page is shown.
    engine::Handle<GUILevelProgressBar> levelProgressBar;
    /// The HUD's coin counter; it follows the wallet while the page is shown.
    engine::Handle<WidgetPlayerResource> widgetPrimary;
    /// The HUD's coin icon, where collected coins fly to.
    engine::Handle<engine::Transform> primaryCurrencyIcon;
    /// Spends the shake meter and shakes the machine.
    engine::Handle<engine::UIButton> button_Shake;
    /// The shake meter: its fill is the meter's fraction, its sprite shows the level.
    engine::Handle<engine::UISprite> sprite_shakePinterMeter;
    /// Where the shake tutorial points.
    engine::Handle<engine::Transform> shakeButtonLocation;
    /// The daily quest button (shown from level 3), its count of claimable chests, the time left of
    /// the set (shown once every quest is complete) and the pop-out chest beside it.
    engine::Handle<engine::UIButton> button_DailyQuest;
    engine::Handle<engine::GameObject> dailyQuestCountBadge;
    engine::Handle<engine::UILabel> label_DailyQuestCount;
    engine::Handle<engine::UILabel> label_DailyQuestTime;
    engine::Handle<GUIDailyQuestButton> dailyQuestButton;
    static constexpr int kDailyQuestLevel = 3;
    /// The meter's sprite per shake level (index = level).
    std::array<std::string, 4> shake_bar_sprite{"shake_b", "shake_g", "shake_y", "shake_r"};

    bool IsMainPage() const override { return true; }
    /// Shows the HUD as the current page; the banner ad only when asked.
    void Show(bool showBanner);
    /// True once the page's show animation has finished, false again from the start of its hide.
    bool IsShowingAnimationComplete() const { return m_showing_animation_complete; }

    /// Local position of the HUD's coin icon.
    engine::Vector3 PrimaryCurrencyIconLocation() const;
    /// Local position of the shake button's anchor.
    engine::Vector3 ShakeButtonLocation() const;
    /// Local position of the daily quest button.
    engine::Vector3 DailyQuestButtonLcoation() const;
    /// Shows the quest button from level 3 with its count of claimable chests (and introduces it once).
    void UpdateDailyQuestButtonState();
    void UpdateQuestTimeRemaining(const std::string& text);
    /// Opens the daily quest page; the main page shows again when it closes.
    void OnDailyQuestButtonClick();

    void GUIShowComplete() override;
    void HideGUIPopup(Callback onHideComplete) override;

protected:
    void AttemptInitializeGUIPopup() override;

private:
    void on_shake_points_changed_listener(float fraction);
    void on_shake_level_changed_listener(int level);

    bool m_showing_animation_complete = false;
    bool m_quest_button_introduced = false;
};
