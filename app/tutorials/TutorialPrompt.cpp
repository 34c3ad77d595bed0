/*
 * Provides the steps prompts are built from: placing beside a target, showing the screen button
 * and mask, scaling a dialog in and out, and passing a tap to the target. The button, mask and
 * panel belong to the manager and are shared, so a prompt that shows the button or mask must hide
 * it again in its HideTutorial. When the manager or the widget is missing, these helpers skip
 * their work.
 */
#include "app/tutorials/TutorialPrompt.h"

#include "app/framework/routines/ComponentExtensions.h"
#include "app/tutorials/TutorialAnchor.h"
#include "app/tutorials/TutorialManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITexture.h"

void TutorialPrompt::Initialize() {
    const TutorialManager* manager = TutorialManager::Instance();
    engine::UIPanel* panel = manager ? manager->TutorialPanel() : nullptr;
    if (!panel)
        return;
    panel->depth = depth;
    panel->transform()->set_localPosition(offset);
}

void TutorialPrompt::Show() {
    gameObject()->SetActive(true);
}

void TutorialPrompt::HideTutorial() {
    gameObject()->SetActive(false);
    engine::Object::Destroy(gameObject());
}

void TutorialPrompt::PlaceNextTo(const engine::Transform* target, const engine::Vector3& shift) {
    if (!target) {
        engine::Log::Warning(std::string("TutorialPrompt: ") + type_name() + " has no target to point at");
        return;
    }
    // Both positions are local, so the parents must share a coordinate frame for the prompt to
    // line up. A target at (100, 50) with shift (40, 0) puts the prompt at (140, 50).
    transform()->set_localPosition(target->localPosition() + shift);
}

void TutorialPrompt::ShowScreenButtonAfterDelay() {
    const TutorialManager* manager = TutorialManager::Instance();
    engine::UIButton* button = manager ? manager->ButtonScreen() : nullptr;
    if (!button)
        return;
    button->gameObject()->SetActive(true);
    button->set_isEnabled(false);
    // A handle, because the button may be destroyed before the delay ends.
    engine::Handle<engine::UIButton> later(button);
    // The delay runs on this prompt, so it dies with the prompt.
    ComponentExtensions::ExecuteAfterDelay_Extend(this, delayTime, [later] {
        if (engine::UIButton* b = later.get())
            b->set_isEnabled(true);
    });
}

void TutorialPrompt::HideScreenButton() {
    const TutorialManager* manager = TutorialManager::Instance();
    if (engine::UIButton* button = manager ? manager->ButtonScreen() : nullptr)
        button->gameObject()->SetActive(false);
}

void TutorialPrompt::ShowMask(int mask_depth, const engine::Vector3& centre, float width, float height) {
    const TutorialManager* manager = TutorialManager::Instance();
    engine::UIPanel* panel = manager ? manager->Mask() : nullptr;
    if (!panel)
        return;
    if (auto* picture = panel->gameObject()->GetComponent<engine::UITexture>())
        picture->set_mainTexture(texture_Mask);
    panel->gameObject()->SetActive(true);
    panel->depth = mask_depth;
    // The region holds the centre and the full size: centre (100, 50) with 300 by 300 covers x
    // from -50 to 250 and y from -100 to 200.
    panel->baseClipRegion = engine::Vector4(centre.x, centre.y, width, height);
}

void TutorialPrompt::HideMask() {
    const TutorialManager* manager = TutorialManager::Instance();
    if (engine::UIPanel* panel = manager ? manager->Mask() : nullptr)
        panel->gameObject()->SetActive(false);
}

void TutorialPrompt::PopIn(engine::Transform* dialog) {
    if (!dialog)
        return;
    dialog->set_localScale(engine::Vector3::zero());
    // SetUpdate(true) makes the tween ignore the time scale. A prompt with Pause set stops game
    // time, and a scaled tween would leave the dialog at size 0.
    engine::Tweens::Scale(dialog, 1.0f, kPopInSeconds)->SetEase(engine::Ease::OutBack).SetUpdate(true);
}

void TutorialPrompt::PopOutThenHide(engine::Transform* dialog) {
    if (!dialog) {
        TutorialPrompt::HideTutorial();
        return;
    }
    engine::Handle<TutorialPrompt> self(this);
    // Stops a pop-in that is still running, so two tweens do not fight over the scale.
    engine::Tweens::Kill(dialog);
    engine::Tweens::Scale(dialog, 0.0f, kPopOutSeconds)
        ->SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .OnComplete([self] {
            // The prompt may be gone by the time the tween ends. The qualified call below skips
            // the override; a virtual call would re-enter a HideTutorial that starts the pop-out
            // again.
            if (TutorialPrompt* prompt = self.get())
                prompt->TutorialPrompt::HideTutorial();
        });
}

void TutorialPrompt::PressTargetButton(const engine::Handle<engine::GameObject>& target) {
    engine::GameObject* object = target.get();
    // An anchor kept on a HUD button presses that button.
    if (const TutorialAnchor* anchor = object ? object->GetComponent<TutorialAnchor>() : nullptr)
        if (const engine::Transform* followed = anchor->follow.get())
            object = followed->gameObject();
    // An anchor with an empty `follow` leaves `object` unchanged, so the button is then looked up
    // on the anchor's own object.
    engine::UIButton* button = object ? object->GetComponent<engine::UIButton>() : nullptr;
    if (!button) {
        engine::Log::Warning("TutorialPrompt: the target button is gone");
        return;
    }
    button->onClick.Raise();
}
