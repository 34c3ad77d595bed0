#pragma once
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Core.h"

/// Base of every dialog and page: the show and hide protocol, the stack of open dialogs, the
/// current dialog and the screen-lock counter. The component's enabled flag is the "open" flag;
/// the object's active flag is its visibility.
class GUIPopup : public engine::Component {
public:
    using Callback = std::function<void()>;

    GUIPopup() { set_enabled(false); }

    /// Starts closing; ignored (and the callback dropped) when the dialog is not open.
    virtual void HideGUIPopup(Callback onHideComplete);
    virtual void GUIShowComplete() {}
    virtual void GUIHideComplete();
    /// Runs the one-time set-up once.
    void InitializeGUIPopup();
    bool IsInitialized() const { return isInitialized; }
    void OnBackButtonClickBase() { HideGUIPopup(nullptr); }

    /// Pages are never pushed on the dialog stack; the main page never locks the screen.
    virtual bool IsPage() const { return false; }
    virtual bool IsMainPage() const { return false; }

    static GUIPopup* CurrentPopup() { return s_current_popup.get(); }
    static int ActivatedPopupCount() { return s_activated_popup_count; }
    /// Open dialogs in the order they were shown (pages excluded); the last is the top.
    static const std::vector<engine::Handle<GUIPopup>>& PopupStack() { return s_popup_stack; }
    static inline engine::Event<> OnPopupChangeEvent;
    static bool IsScreenLocked() { return s_screen_locked_counter > 0; }
    /// True adds one lock; false removes one while any is held.
    static void set_IsScreenLocked(bool locked);

    static void ResetStatics();

protected:
    virtual void ShowInternal(Callback onHide);
    virtual void AttemptInitializeGUIPopup() { DeactuatePopup(); }
    virtual void ActivePopup() { gameObject()->SetActive(true); }
    virtual void DeactuatePopup() { gameObject()->SetActive(false); }
    static void set_CurrentPopup(GUIPopup* popup);

    Callback onHideCallback;
    Callback onHideCompleteCallback;
    bool isInitialized = false;

private:
    static inline engine::Handle<GUIPopup> s_current_popup;
    static inline int s_activated_popup_count = 0;
    static inline std::vector<engine::Handle<GUIPopup>> s_popup_stack;
    static inline int s_screen_locked_counter = 0;
};
