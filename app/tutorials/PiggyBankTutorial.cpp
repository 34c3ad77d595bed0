/*
 * Points a prompt at a target and lets a tap on its own button press that target, then report the
 * click to the manager. Hiding takes down the shared widgets first and destroys the prompt once
 * the dialog has scaled out.
 */
#include "app/tutorials/PiggyBankTutorial.h"

#include "app/TutorialManager.h"

void PiggyBankTutorial::Show() {
    if (engine::UIButton* own = button.get()) {
        own->transform()->set_localPosition({0, -40, 0});
        own->onClick.RemoveAll(this);
        own->onClick.Add(this, &PiggyBankTutorial::on_button_clicked);
    }
    const engine::GameObject* aim = target.get();
    // With a zero shift the prompt sits exactly on the target, and the mask reaches 150 units to
    // either side.
    PlaceNextTo(aim ? aim->transform() : nullptr, {0, 0, 0});
    if (engine::Transform* window = dialog.get())
        window->set_localScale(engine::Vector3::zero());
    TutorialPrompt::Show();
    ShowScreenButtonAfterDelay();
    PopIn(dialog.get());
    ShowMask(6, aim ? aim->transform()->localPosition() : transform()->localPosition(), 300.0f, 300.0f);
}

void PiggyBankTutorial::HideTutorial() {
    HideScreenButton();
    HideMask();
    PopOutThenHide(dialog.get());
}

void PiggyBankTutorial::on_button_clicked() {
    PressTargetButton(target);
    if (TutorialManager* manager = TutorialManager::Instance())
        manager->button_clicked();
}
