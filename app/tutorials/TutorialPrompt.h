#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/render/Texture.h"

/// Base of every tutorial prompt: a template object whose options tell the tutorial manager when the
/// prompt may show and what it holds while it is up. The manager shows a copy of the template; the
/// template itself carries the request state (`ShowIfReady`, `on_dismiss_callback`).
class TutorialPrompt : public engine::Component {
    DECLARE_COMPONENT(TutorialPrompt)
public:
    using Callback = std::function<void()>;

    /// Show only while the player is free (main page, no dialog, no prompt, no celebration).
    bool MainScreenNoDialogsOnly = false;
    /// Save key of the shown flag; empty keeps the flag for this run only.
    std::string SaveKey;
    /// The game's time scale is 0 while the prompt is up.
    bool Pause = true;
    /// When false the back key is locked while the prompt is up.
    bool AllowHardwareButtonsWhenShown = false;
    /// The machine popup banners are cleared and held off while the prompt is up.
    bool ClearAndDisablePopups = true;
    /// The idle interstitial stays off while this prompt is on screen.
    bool TurnOffAdsWhileShown = true;
    /// Wait until the main page has finished its show animation.
    bool ShowAfterMainPageAnimationDone = false;
    /// Seconds (real time) before the full-screen button takes taps.
    float delayTime = 1.0f;
    /// Set when the prompt is requested; a prompt waits while it is false.
    bool ShowIfReady = false;
    /// Given with the request; run when the prompt is dismissed.
    Callback on_dismiss_callback;
    /// Mask picture of the prompts that frame their target.
    std::shared_ptr<engine::Texture> texture_Mask;
    /// Depth and local position given to the tutorial panel.
    int depth = 18;
    engine::Vector3 offset{0.0f, 0.0f, -2000.0f};

    /// Gives the tutorial panel this prompt's depth and offset.
    virtual void Initialize();
    /// Makes the prompt's object active.
    virtual void Show();
    /// Makes the prompt's object inactive and destroys it.
    virtual void HideTutorial();

    static constexpr float kPopInSeconds = 0.4f;
    static constexpr float kPopOutSeconds = 0.3f;

protected:
    /// Puts the prompt at the target's local position moved by `shift`; a missing target leaves the
    /// prompt where its template placed it.
    void PlaceNextTo(const engine::Transform* target, const engine::Vector3& shift);
    /// Shows the manager's full-screen button and lets it take taps only after `delayTime`.
    void ShowScreenButtonAfterDelay();
    /// Hides the manager's full-screen button.
    static void HideScreenButton();
    /// Shows the manager's mask panel at `mask_depth`, clipped to the rectangle around `centre`.
    void ShowMask(int mask_depth, const engine::Vector3& centre, float width, float height);
    static void HideMask();
    /// Scales `dialog` from 0 to 1 (out-back, real time).
    static void PopIn(engine::Transform* dialog);
    /// Scales `dialog` to 0 (in-back, real time), then runs the base hide.
    void PopOutThenHide(engine::Transform* dialog);
    /// Raises the click of a target button as if the player had pressed it.
    static void PressTargetButton(const engine::Handle<engine::GameObject>& target);
};
