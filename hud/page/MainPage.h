#pragma once
#include <array>
#include <string>

#include "app/gui/GUIPage.h"

namespace engine {
class UIButton;
class UISprite;
}  // namespace engine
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

    /// Where prize and badge popups fly to: the HUD's prize and badge buttons.
    engine::Handle<engine::Transform> prizeButtonLocation;
    engine::Handle<engine::Transform> badgeButtonLocation;
    engine::Transform* PrizeButtonLocation() const { return prizeButtonLocation.get(); }
    engine::Transform* BadgeButtonLocation() const { return badgeButtonLocation.get(); }

    void GUIShowComplete() override;
    void HideGUIPopup(Callback onHideComplete) override;

protected:
    void AttemptInitializeGUIPopup() override;

private:
    void on_shake_points_changed_listener(float fraction);
    void on_shake_level_changed_listener(int level);

    bool m_showing_animation_complete = false;
};
