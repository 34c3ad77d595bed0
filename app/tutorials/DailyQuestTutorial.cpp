/*
 * Points a prompt at a target and forwards a tap on the prompt's own button to it. Show wires the
 * button and places the prompt before activating it; HideTutorial takes down the manager's screen
 * button and mask, then removes the prompt at once, with no pop-out.
 */
#include "app/tutorials/DailyQuestTutorial.h"

#include "app/TutorialManager.h"

void DailyQuestTutorial::Show() {
    if (engine::UIButton* own = button.get()) {
        own->transform()->set_localPosition({0, -40, 0});
        own->onClick.RemoveAll(this);
        own->onClick.Add(this, &DailyQuestTutorial::on_button_clicked);
    }
    const engine::GameObject* aim = target.get();
    PlaceNextTo(aim ? aim->transform() : nullptr, {40, 0, 0});
    // Shrunk before activation, so the dialog is not seen at full size before PopIn starts.
    if (engine::Transform* window = dialog.get())
        window->set_localScale(engine::Vector3::zero());
    TutorialPrompt::Show();
    ShowScreenButtonAfterDelay();
    PopIn(dialog.get());
    ShowMask(6, aim ? aim->transform()->localPosition() : transform()->localPosition(), 150.0f, 150.0f);
}

void DailyQuestTutorial::HideTutorial() {
    HideScreenButton();
    HideMask();
    TutorialPrompt::HideTutorial();
}

void DailyQuestTutorial::on_button_clicked() {
    PressTargetButton(target);
    if (TutorialManager* manager = TutorialManager::Instance())
        manager->button_clicked();
}
