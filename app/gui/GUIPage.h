#pragma once
#include "app/gui/GUIPopup.h"

/// Base of every full-screen page; exactly one page is current at a time. Pages are never pushed on
/// the dialog stack; every page but the main page locks the screen while it is open.
class GUIPage : public GUIPopup {
public:
    bool IsPage() const override { return true; }
    /// Empties the current page when this page is current, then closes it.
    void HideGUIPopup(Callback onHideComplete) override;

    /// Makes this page current. With `closePreviousMenu` the previous page closes first and this page
    /// opens once that hide has completed; without it this page opens over the previous one.
    void ShowInternalWithOption(Callback onHide, bool closePreviousMenu);

    static GUIPage* CurrentPage() { return s_current_page.get(); }
    /// Raised on every write of the current page; a switch raises it twice (none, then the new page).
    static inline engine::Event<> OnPageChangeEvent;

    static void ResetStatics();

protected:
    /// Hides the current page, makes this one current and opens it.
    void ShowInternal(Callback onHide) override;
    static void set_CurrentPage(GUIPage* page);

private:
    static inline engine::Handle<GUIPage> s_current_page;
};
