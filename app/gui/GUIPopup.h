#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/AnimationEvent.h"

namespace engine {
class Animation;
class UIButton;
class UIPanel;
}  // namespace engine

/// Base of every dialog and page: the show and hide protocol, the stack of open dialogs, the
/// current dialog and the screen-lock counter. The component's enabled flag is the "open" flag;
/// the object's active flag is its visibility.
///
/// A show plays the "Show" clip of the `Animation` on the dialog's object and a hide its "Hide" clip;
/// the clips' ends complete the show and the hide. Without an animation (or without the clip) both
/// complete at once.
class GUIPopup : public engine::Component, public engine::AnimationEventReceiver {
public:
    using Callback = std::function<void()>;

    static constexpr const char* SHOW_CLIP = "Show";
    static constexpr const char* HIDE_CLIP = "Hide";

    GUIPopup() { set_enabled(false); }

    // Scene references and settings.
    /// The dialog's panel; subclasses set its alpha and depth.
    engine::Handle<engine::UIPanel> panel;
    /// The dialog's own close button, optional; a click hides the dialog.
    engine::Handle<engine::UIButton> backButton;
    /// While shown, the dialog switches off the two expensive render layers of the main camera.
    bool doCullingWhenShowing = false;

    /// Starts closing; ignored (and the callback dropped) when the dialog is not open or its hide has
    /// already started.
    virtual void HideGUIPopup(Callback onHideComplete);
    /// The show has ended.
    virtual void GUIShowComplete();
    /// The hide has ended: runs the hide's callback, then makes the dialog invisible and releases its
    /// screen lock. Ignored when no hide is under way.
    virtual void GUIHideComplete();
    /// Runs the one-time set-up once.
    void InitializeGUIPopup();
    bool IsInitialized() const { return isInitialized; }
    void OnBackButtonClickBase() { HideGUIPopup(nullptr); }

    /// Pages are never pushed on the dialog stack; the main page never locks the screen.
    virtual bool IsPage() const { return false; }
    virtual bool IsMainPage() const { return false; }
    /// The hide has started and not yet completed.
    bool IsHiding() const { return m_hide_pending; }

    /// The dialog shown last and not hidden since; pages never become current.
    static GUIPopup* CurrentPopup() { return s_current_popup.get(); }
    /// The number of open dialogs (pages excluded).
    static int ActivatedPopupCount() { return static_cast<int>(s_popup_stack.size()); }
    /// Open dialogs in the order they were shown (pages excluded); the last is the top.
    static const std::vector<engine::Handle<GUIPopup>>& PopupStack() { return s_popup_stack; }
    /// Raised on every write of the current dialog, also when it does not change.
    static inline engine::Event<> OnPopupChangeEvent;
    /// True while an open dialog or a page other than the main page holds a lock.
    static bool IsScreenLocked() { return s_screen_locked_counter > 0; }
    /// True adds one lock; false removes one while any is held.
    static void set_IsScreenLocked(bool locked);

    static void ResetStatics();

    void OnAnimationEnd(const std::string& clipName) override;
    void OnDestroy() override;

protected:
    /// Opens the dialog; every dialog's own `Show(...)` ends here.
    virtual void ShowInternal(Callback onHide);
    /// One-time set-up: starts inactive, binds the back button, finds the animation.
    virtual void AttemptInitializeGUIPopup();
    virtual void ActivePopup() { gameObject()->SetActive(true); }
    /// Shrinks `window` to nothing with the closing ease on real time (a tutorial may hold the game's
    /// clock at 0), then runs `done` if this dialog still exists. Without a window `done` runs at once.
    void ScaleWindowOut(engine::Transform* window, float seconds, Callback done);
    virtual void DeactuatePopup() { gameObject()->SetActive(false); }
    static void set_CurrentPopup(GUIPopup* popup);

    Callback onHideCallback;
    Callback onHideCompleteCallback;
    engine::Handle<engine::Animation> popupAnimation;
    bool isInitialized = false;

private:
    bool IsOnPopupStack() const;
    void RemoveFromPopupStack();
    void AcquireScreenLock();
    void ReleaseScreenLock();
    void AcquireCulling();
    void ReleaseCulling();
    /// Plays the named clip; false when there is nothing to play and the step must complete now.
    bool PlayClip(const char* name);
    /// A show during a hide first completes that hide, so its callback and its lock are not lost.
    void FinishPendingHide();

    bool m_hide_pending = false;
    bool m_holds_screen_lock = false;
    bool m_holds_culling = false;

    static inline engine::Handle<GUIPopup> s_current_popup;
    static inline std::vector<engine::Handle<GUIPopup>> s_popup_stack;
    static inline int s_screen_locked_counter = 0;
};
