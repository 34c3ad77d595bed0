/*
 * Shows a prompt shifted by -20 in y from its target, framed by a 300 by 300 mask, and scales the
 * dialog out before the prompt is destroyed.
 */
#include "app/tutorials/NotEnoughCoinTutorial.h"

#include "app/TutorialManager.h"

void NotEnoughCoinTutorial::Show() {
    const engine::GameObject* aim = target.get();
    PlaceNextTo(aim ? aim->transform() : nullptr, {0, -20, 0});
    if (engine::Transform* window = dialog.get())
        window->set_localScale(engine::Vector3::zero());
    TutorialPrompt::Show();
    ShowScreenButtonAfterDelay();
    PopIn(dialog.get());
    // Without a target the mask centres on the prompt's own position.
    ShowMask(6, aim ? aim->transform()->localPosition() : transform()->localPosition(), 300.0f, 300.0f);
}

void NotEnoughCoinTutorial::HideTutorial() {
    HideScreenButton();
    HideMask();
    PopOutThenHide(dialog.get());
}
