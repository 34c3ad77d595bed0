/*
 * Points a prompt at a target framed by a 250 by 250 mask. A tap on the prompt's own button
 * presses the target and then dismisses the prompt through the manager.
 */
#include "app/tutorials/SkillVideoTutorial.h"

#include "app/TutorialManager.h"

void SkillVideoTutorial::Show() {
    if (engine::UIButton* own = button.get()) {
        own->transform()->set_localPosition({0, -50, 0});
        own->onClick.RemoveAll(this);
        own->onClick.Add(this, &SkillVideoTutorial::on_button_clicked);
    }
    const engine::GameObject* aim = target.get();
    PlaceNextTo(aim ? aim->transform() : nullptr, {-50, 0, 0});
    if (engine::Transform* window = dialog.get())
        window->set_localScale(engine::Vector3::zero());
    TutorialPrompt::Show();
    ShowScreenButtonAfterDelay();
    PopIn(dialog.get());
    ShowMask(6, aim ? aim->transform()->localPosition() : transform()->localPosition(), 250.0f, 250.0f);
}

void SkillVideoTutorial::HideTutorial() {
    HideScreenButton();
    HideMask();
    PopOutThenHide(dialog.get());
}

void SkillVideoTutorial::on_button_clicked() {
    // The target is pressed before the dismissal, which calls HideTutorial on the shown copy; that
    // copy then lives on for the 0.3 seconds of the pop-out.
    PressTargetButton(target);
    if (TutorialManager* manager = TutorialManager::Instance())
        manager->dismiss_current_tutorial();
}
