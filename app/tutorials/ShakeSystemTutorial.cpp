/*
 * Shows a prompt shifted by -50 in x from its target, using the shared screen button but no mask,
 * so hiding has just that button to take down before the dialog scales out.
 */
#include "app/tutorials/ShakeSystemTutorial.h"

#include "app/TutorialManager.h"

void ShakeSystemTutorial::Show() {
    const engine::GameObject* aim = target.get();
    PlaceNextTo(aim ? aim->transform() : nullptr, {-50, 0, 0});
    if (engine::Transform* window = dialog.get())
        window->set_localScale(engine::Vector3::zero());
    TutorialPrompt::Show();
    ShowScreenButtonAfterDelay();
    PopIn(dialog.get());
}

void ShakeSystemTutorial::HideTutorial() {
    HideScreenButton();
    PopOutThenHide(dialog.get());
}
