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
    bool IsShowingAnimationComplete() const { return enabled(); }

    void GUIShowComplete() override;
    void HideGUIPopup(Callback onHideComplete) override;
};
