/*
 * Gives static access to the scene's dialogs through the module instance and tracks the GUI mode.
 * Initialisation subscribes to page changes, and each change recomputes the cached mode from the
 * current page. The screen-lock counter here is separate from the one in GUIPopup, so locking one
 * does not lock the other.
 */
#include "app/GUIManager.h"

#include "app/GUIPage.h"
#include "daily/WelcomeBackDialog.h"
#include "hud/ExitDialog.h"
#include "hud/ExitDialogWithFreeCoin.h"
#include "hud/LoadingCosmetic.h"
#include "hud/MainPage.h"

namespace {
// Takes a pointer to member so the getters share one null check: with no instance they return null
// instead of dereferencing it.
template <class T>
T* Field(engine::Handle<T> GUIManager::*member) {
    GUIManager* self = GUIManager::Instance();
    return self ? (self->*member).get() : nullptr;
}
}  // namespace

MainPage* GUIManager::MainPage() {
    return Field(&GUIManager::mainPage);
}
ExitDialog* GUIManager::ExitDialog() {
    return Field(&GUIManager::exitDialog);
}
ExitDialogWithFreeCoin* GUIManager::ExitDialogWithFreeCoin() {
    return Field(&GUIManager::exitDialogWithFreeCoin);
}
WelcomeBackDialog* GUIManager::WelcomeBackDialog() {
    return Field(&GUIManager::welcomeBackDialog);
}
LoadingCosmetic* GUIManager::LoadingCosmetic() {
    return Field(&GUIManager::loadingCosmetic);
}
std::string GUIManager::PurchaseSuccessClip() {
    GUIManager* self = Instance();
    return self ? self->purchaseSuccessClip : std::string();
}

GUIMode GUIManager::DetermineCurrentGUIMode() {
    GUIPage* page = GUIPage::CurrentPage();
    return page && page->IsMainPage() ? GUIMode::Main : GUIMode::Invalid;
}

void GUIManager::UpdateGUIMode() {
    s_current_gui_mode = DetermineCurrentGUIMode();
}

// Locks nest: two true calls and one false leave the counter at 1, still locked. A false at zero
// is ignored, so it cannot cancel a later lock.
void GUIManager::set_IsScreenLocked(bool locked) {
    if (locked)
        ++s_screen_locked_counter;
    else if (s_screen_locked_counter > 0)
        --s_screen_locked_counter;
}

void GUIManager::PlayGUISound(const std::string& clip, float, float) {
    s_last_gui_sound = clip;
}

void GUIManager::ResetStatics() {
    LockEscapeButton = false;
    s_screen_locked_counter = 0;
    s_current_gui_mode = GUIMode::Invalid;
    s_last_gui_sound.clear();
}

void GUIManager::AttemptToInitialize() {
    GUIPage::OnPageChangeEvent.Add(this, [] { UpdateGUIMode(); });
    // Empty handles and popups that are already set up are skipped.
    for (auto& popup : allPopups)
        if (GUIPopup* p = popup.get(); p && !p->IsInitialized())
            p->InitializeGUIPopup();
}
