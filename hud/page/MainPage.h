#pragma once
#include "app/gui/GUIPage.h"

class GUILevelProgressBar;

/// The main HUD page over the machine.
class MainPage : public GUIPage {
    DECLARE_COMPONENT(MainPage)
public:
    /// The XP bar; it follows the progression while the page is shown.
    engine::Handle<GUILevelProgressBar> levelProgressBar;

    bool IsMainPage() const override { return true; }
    /// Shows the HUD as the current page; the banner ad only when asked.
    void Show(bool showBanner);
    /// True once the page's show animation has finished, false again from the start of its hide.
    bool IsShowingAnimationComplete() const { return m_showing_animation_complete; }

    void GUIShowComplete() override;
    void HideGUIPopup(Callback onHideComplete) override;

private:
    bool m_showing_animation_complete = false;
};
