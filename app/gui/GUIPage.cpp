/*
 * Keeps the current page in step with opening and closing, on top of the popup's own show and
 * hide. Showing the page that is already current does nothing, and its new onHide callback is
 * dropped.
 */
#include "app/gui/GUIPage.h"

void GUIPage::ResetStatics() {
    OnPageChangeEvent.Clear();
    s_current_page.reset();
}

void GUIPage::set_CurrentPage(GUIPage* page) {
    s_current_page = page;
    OnPageChangeEvent.Raise();
}

void GUIPage::ShowInternal(Callback onHide) {
    if (CurrentPage() == this)
        return;
    if (GUIPage* previous = CurrentPage())
        previous->HideGUIPopup(nullptr);
    set_CurrentPage(this);
    GUIPopup::ShowInternal(std::move(onHide));
}

void GUIPage::ShowInternalWithOption(Callback onHide, bool closePreviousMenu) {
    if (CurrentPage() == this)
        return;
    GUIPage* previous = CurrentPage();
    if (previous && closePreviousMenu && previous->enabled()) {
        // The hide may finish later, after an animation, so a handle is captured: if this page is
        // gone by then, nothing opens.
        engine::Handle<GUIPage> self(this);
        previous->HideGUIPopup([self, onHide = std::move(onHide)]() mutable {
            if (GUIPage* page = self.get())
                page->GUIPopup::ShowInternal(std::move(onHide));
        });
        set_CurrentPage(this);
        return;
    }
    // Nothing to wait for: the page becomes current and opens now (over the previous page, if any).
    set_CurrentPage(this);
    GUIPopup::ShowInternal(std::move(onHide));
}

void GUIPage::HideGUIPopup(Callback onHideComplete) {
    // Cleared before the base hide, so callbacks run by that hide no longer see this page as
    // current.
    if (CurrentPage() == this)
        set_CurrentPage(nullptr);
    GUIPopup::HideGUIPopup(std::move(onHideComplete));
}
