#pragma once
#include "app/GUIPage.h"

/// The main HUD page over the machine.
class MainPage : public GUIPage {
    DECLARE_COMPONENT(MainPage)
public:
    bool IsMainPage() const override { return true; }
    /// Shows the HUD as the current page; the banner ad only when asked.
    void Show(bool showBanner);
    bool IsShowingAnimationComplete() const { return enabled(); }
};
