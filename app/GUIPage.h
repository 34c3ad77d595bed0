#pragma once
#include "app/GUIPopup.h"

/// Base of every full-screen page; exactly one page is current at a time.
class GUIPage : public GUIPopup {
public:
    bool IsPage() const override { return true; }
    void HideGUIPopup(Callback onHideComplete) override;

    static GUIPage* CurrentPage() { return s_current_page.get(); }
    static inline engine::Event<> OnPageChangeEvent;

    static void ResetStatics();

protected:
    void ShowInternal(Callback onHide) override;
    static void set_CurrentPage(GUIPage* page);

private:
    static inline engine::Handle<GUIPage> s_current_page;
};
