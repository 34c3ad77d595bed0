/*
 * Runs the show and hide protocol shared by dialogs and pages. Showing enables the component,
 * takes a screen lock unless this is the main page, stacks a dialog and activates the object.
 * Hiding reverses this and runs the callback given at show before the one given at hide. The lock
 * is released in GUIHideComplete, so an override that does not reach it leaves the lock held.
 */
#include "app/GUIPopup.h"

void GUIPopup::set_IsScreenLocked(bool locked) {
    if (locked)
        ++s_screen_locked_counter;
    else if (s_screen_locked_counter > 0)
        --s_screen_locked_counter;
}

void GUIPopup::ResetStatics() {
    OnPopupChangeEvent.Clear();
    s_current_popup.reset();
    s_activated_popup_count = 0;
    s_popup_stack.clear();
    s_screen_locked_counter = 0;
}

void GUIPopup::set_CurrentPopup(GUIPopup* popup) {
    s_current_popup = popup;
    OnPopupChangeEvent.Raise();
}

void GUIPopup::InitializeGUIPopup() {
    if (isInitialized)
        return;
    AttemptInitializeGUIPopup();
    isInitialized = true;
}

void GUIPopup::ShowInternal(Callback onHide) {
    set_enabled(true);
    // Showing the current dialog again stops here, so it is not stacked, counted or locked twice;
    // the new callback is dropped.
    if (CurrentPopup() == this)
        return;
    onHideCallback = std::move(onHide);
    if (!IsMainPage())
        set_IsScreenLocked(true);
    if (!IsPage()) {
        s_popup_stack.emplace_back(this);
        ++s_activated_popup_count;
        set_CurrentPopup(this);
    }
    ActivePopup();
    GUIShowComplete();
}

void GUIPopup::HideGUIPopup(Callback onHideComplete) {
    if (!enabled())
        return;
    set_enabled(false);
    if (!IsPage()) {
        --s_activated_popup_count;
        // Dialogs close in the reverse order of opening; a hide of a dialog that is not on top takes
        // that dialog out instead, so the stack never keeps a closed dialog.
        auto self = std::find_if(s_popup_stack.rbegin(), s_popup_stack.rend(),
                                 [this](const engine::Handle<GUIPopup>& h) { return h.get() == this; });
        // A reverse iterator's base() points one past its element, so next(self).base() is the
        // element itself: with A, B, C open, closing B leaves A, C.
        if (self != s_popup_stack.rend())
            s_popup_stack.erase(std::next(self).base());
        else if (!s_popup_stack.empty())
            s_popup_stack.pop_back();
        if (CurrentPopup() == this || CurrentPopup() == nullptr)
            set_CurrentPopup(nullptr);
    }
    onHideCompleteCallback = std::move(onHideComplete);
    if (onHideCallback) {
        // Moved out and cleared before the call, so a callback that shows this popup again can
        // store a new one without it being wiped.
        Callback callback = std::move(onHideCallback);
        onHideCallback = nullptr;
        callback();
    }
    GUIHideComplete();
}

void GUIPopup::GUIHideComplete() {
    if (onHideCompleteCallback) {
        Callback callback = std::move(onHideCompleteCallback);
        onHideCompleteCallback = nullptr;
        callback();
    }
    DeactuatePopup();
    if (!IsMainPage())
        set_IsScreenLocked(false);
}
