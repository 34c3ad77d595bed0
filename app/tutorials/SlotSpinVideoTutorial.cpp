/*
 * Points a prompt at a wide target, framed by a 1200 by 300 mask, and lets a tap on the prompt's
 * own button press the target and then dismiss the prompt.
 */
#include "app/tutorials/SlotSpinVideoTutorial.h"

#include "app/TutorialManager.h"

void SlotSpinVideoTutorial::Show() {
    if (engine::UIButton* own = button.get()) {
        // This offset cancels the prompt's +150 shift if the button is an unscaled direct child: a
        // target at y 100 puts the prompt at 250 and the button back at 100.
        own->transform()->set_localPosition({0, -150, 0});
        own->onClick.RemoveAll(this);
        own->onClick.Add(this, &SlotSpinVideoTutorial::on_button_clicked);
    }
    const engine::GameObject* aim = target.get();
    PlaceNextTo(aim ? aim->transform() : nullptr, {0, 150, 0});
    if (engine::Transform* window = dialog.get())
        window->set_localScale(engine::Vector3::zero());
    TutorialPrompt::Show();
    ShowScreenButtonAfterDelay();
    PopIn(dialog.get());
    ShowMask(6, aim ? aim->transform()->localPosition() : transform()->localPosition(), 1200.0f, 300.0f);
}

void SlotSpinVideoTutorial::HideTutorial() {
    HideScreenButton();
    HideMask();
    PopOutThenHide(dialog.get());
}

void SlotSpinVideoTutorial::on_button_clicked() {
    PressTargetButton(target);
    if (TutorialManager* manager = TutorialManager::Instance())
        manager->dismiss_current_tutorial();
}
