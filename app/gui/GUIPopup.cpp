#include "app/gui/GUIPopup.h"

#include <algorithm>

#include "app/gui/GUIManager.h"
#include "engine/render/Animation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"

void GUIPopup::set_IsScreenLocked(bool locked) {
    if (locked)
        ++s_screen_locked_counter;
    else if (s_screen_locked_counter > 0)
        --s_screen_locked_counter;
}

void GUIPopup::ResetStatics() {
    OnPopupChangeEvent.Clear();
    s_current_popup.reset();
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

void GUIPopup::AttemptInitializeGUIPopup() {
    DeactuatePopup();
    if (engine::UIButton* button = backButton.get())
        button->onClick.Add(this, &GUIPopup::OnBackButtonClickBase);
    popupAnimation = GetComponent<engine::Animation>();
}

void GUIPopup::ShowInternal(Callback onHide) {
    // A dialog shown before the GUI manager set it up gets its set-up now, so the manager's later
    // set-up cannot deactivate it while it is open.
    InitializeGUIPopup();
    FinishPendingHide();
    set_enabled(true);
    if (CurrentPopup() == this)
        return;
    if (!IsPage() && IsOnPopupStack()) {
        // Open already, under a dialog hidden since: it becomes current again, nothing else changes.
        set_CurrentPopup(this);
        return;
    }
    onHideCallback = std::move(onHide);
    if (!IsMainPage())
        AcquireScreenLock();
    if (!IsPage()) {
        s_popup_stack.emplace_back(this);
        set_CurrentPopup(this);
    }
    ActivePopup();
    if (!PlayClip(SHOW_CLIP))
        GUIShowComplete();
}

void GUIPopup::GUIShowComplete() {
    if (doCullingWhenShowing && enabled())
        AcquireCulling();
}

void GUIPopup::HideGUIPopup(Callback onHideComplete) {
    if (!enabled())
        return;
    if (doCullingWhenShowing)
        ReleaseCulling();
    set_enabled(false);
    m_hide_pending = true;
    if (!IsPage()) {
        RemoveFromPopupStack();
        if (CurrentPopup() == this || CurrentPopup() == nullptr)
            set_CurrentPopup(nullptr);
    }
    onHideCompleteCallback = std::move(onHideComplete);
    if (onHideCallback) {
        Callback callback = std::move(onHideCallback);
        onHideCallback = nullptr;
        callback();
        if (!m_hide_pending)
            return;  // the callback showed this dialog again, which completed this hide
    }
    if (!PlayClip(HIDE_CLIP))
        GUIHideComplete();
}

void GUIPopup::GUIHideComplete() {
    if (!m_hide_pending)
        return;
    m_hide_pending = false;
    if (onHideCompleteCallback) {
        Callback callback = std::move(onHideCompleteCallback);
        onHideCompleteCallback = nullptr;
        callback();
    }
    if (enabled())
        return;  // the callback showed this dialog again: it stays visible and keeps its lock
    DeactuatePopup();
    if (!IsMainPage())
        ReleaseScreenLock();
}

void GUIPopup::OnAnimationEnd(const std::string& clipName) {
    if (clipName == SHOW_CLIP && enabled())
        GUIShowComplete();
    else if (clipName == HIDE_CLIP)
        GUIHideComplete();
}

void GUIPopup::OnDestroy() {
    // A dialog destroyed while open must not hold the stack, the lock or the culling for the rest of
    // the run. No event is raised: the scene may be tearing down.
    RemoveFromPopupStack();
    if (CurrentPopup() == this)
        s_current_popup.reset();
    ReleaseScreenLock();
    ReleaseCulling();
}

bool GUIPopup::IsOnPopupStack() const {
    return std::any_of(s_popup_stack.begin(), s_popup_stack.end(),
                       [this](const engine::Handle<GUIPopup>& h) { return h.get() == this; });
}

void GUIPopup::RemoveFromPopupStack() {
    // Dialogs close in the reverse order of opening; a dialog hidden out of order takes its own entry
    // out, so the stack never keeps a closed dialog and the back key never targets one.
    auto self = std::find_if(s_popup_stack.rbegin(), s_popup_stack.rend(),
                             [this](const engine::Handle<GUIPopup>& h) { return h.get() == this; });
    if (self != s_popup_stack.rend())
        s_popup_stack.erase(std::next(self).base());
    std::erase_if(s_popup_stack, [](const engine::Handle<GUIPopup>& h) { return !h; });
}

void GUIPopup::AcquireScreenLock() {
    if (m_holds_screen_lock)
        return;
    m_holds_screen_lock = true;
    set_IsScreenLocked(true);
}

void GUIPopup::ReleaseScreenLock() {
    if (!m_holds_screen_lock)
        return;
    m_holds_screen_lock = false;
    set_IsScreenLocked(false);
}

void GUIPopup::AcquireCulling() {
    if (m_holds_culling)
        return;
    if (GUIManager* manager = GUIManager::Instance()) {
        m_holds_culling = true;
        manager->CullingExpensiveRendering();
    }
}

void GUIPopup::ReleaseCulling() {
    if (!m_holds_culling)
        return;
    m_holds_culling = false;
    if (GUIManager* manager = GUIManager::Instance())
        manager->ResetCulling();
}

bool GUIPopup::PlayClip(const char* name) {
    engine::Animation* animation = popupAnimation.get();
    if (!animation || !animation->isActiveAndEnabled() || !animation->GetState(name))
        return false;
    animation->Rewind(name);
    return animation->Play(name);
}

void GUIPopup::FinishPendingHide() {
    if (!m_hide_pending)
        return;
    if (engine::Animation* animation = popupAnimation.get())
        animation->Stop(HIDE_CLIP);
    GUIHideComplete();
}

void GUIPopup::ScaleWindowOut(engine::Transform* window, float seconds, Callback done) {
    if (!window) {
        if (done)
            done();
        return;
    }
    engine::Tweens::Kill(window);
    engine::Handle<GUIPopup> self(this);
    engine::Tweens::Scale(window, 0.0f, seconds)
        ->SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .OnComplete([self, done = std::move(done)] {
            if (self.get() && done)
                done();
        });
}
