/*
 * Counts idle game time each frame and asks the platform for an interstitial once the limit is
 * reached and no blocking screen is up. Touches, the hardware button and resumes set the count
 * back to zero.
 */
#include "store/ads/IdleInterstitial.h"

#include "app/framework/input/InputManager.h"
#include "app/gui/GUIManager.h"
#include "app/host/Platform.h"
#include "app/startup/GameShell.h"
#include "app/startup/SessionManager.h"
#include "app/tutorials/TutorialManager.h"
#include "app/tutorials/TutorialPrompt.h"
#include "engine/render/Camera.h"

namespace {

bool IsOpen(const GUIPopup* popup) {
    return popup && popup->enabled();
}

}  // namespace

void IdleInterstitial::Start() {
    m_idle_time = IDLE_SECONDS;
    Enabled = true;
    InputManager::add_OnTouchResultEvent(this, [this](const std::vector<TouchResult>&) { ResetCounter(); });
    GameShell::on_hardware_button_pressed_event.Add(this, [this] { ResetCounter(); });
    SessionManager::OnApplicationResumeEvent().Add(this, [this](bool) { ResetCounter(); });
}

bool IdleInterstitial::IsBlocked() {
    // An empty rate-dialog hook counts as a closed dialog.
    if (IsOpen(GUIManager::ShopDialog()) || (isRateDialogActive && isRateDialogActive()))
        return true;
    if (!TutorialManager::IsTutorialShowing())
        return false;
    const TutorialManager* tutorials = TutorialManager::Instance();
    const TutorialPrompt* prompt = tutorials ? tutorials->CurrentTutorial() : nullptr;
    return prompt && prompt->TurnOffAdsWhileShown;
}

void IdleInterstitial::Update() {
    // Disabling or pausing freezes the count without clearing it: paused at 20 seconds, it needs
    // 10 more afterwards.
    if (!Enabled || IsCounterPaused())
        return;
    m_idle_interstitial_counter += engine::Time::deltaTime();
    if (m_idle_interstitial_counter < m_idle_time || IsBlocked())
        return;
    // Reset before asking, so the next request needs a full idle period again.
    ResetCounter();
    ++m_requests;
    Platform::ShowAdsInterstitialWithReadyCheck();
}
