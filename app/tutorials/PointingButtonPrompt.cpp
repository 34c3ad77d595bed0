/*
 * Adds a button of its own to a pointing prompt. Show places and wires the button before the base
 * Show runs the common display steps; a tap then presses the target and notifies the manager in
 * the order that buttonLayout() selects.
 */
#include "app/tutorials/PointingButtonPrompt.h"

#include "app/tutorials/TutorialManager.h"

void PointingButtonPrompt::Show() {
    if (engine::UIButton* own = button.get()) {
        own->transform()->set_localPosition(buttonLayout().position);
        // Removing this prompt's handlers first keeps a repeated Show from registering the click
        // twice, which would press the target twice for one tap.
        own->onClick.RemoveAll(this);
        own->onClick.Add(this, &PointingButtonPrompt::on_button_clicked);
    }
    PointingPrompt::Show();
}

void PointingButtonPrompt::on_button_clicked() {
    switch (buttonLayout().action) {
        case ButtonAction::PressThenReportClick:
            PressTargetButton(target);
            if (TutorialManager* manager = TutorialManager::Instance())
                manager->button_clicked();
            break;
        case ButtonAction::PressThenDismiss:
            PressTargetButton(target);
            if (TutorialManager* manager = TutorialManager::Instance())
                manager->dismiss_current_tutorial();
            break;
        case ButtonAction::DismissThenPress: {
            // Keep the target: the dismissal destroys this prompt.
            const engine::Handle<engine::GameObject> aim = target;
            if (TutorialManager* manager = TutorialManager::Instance())
                manager->dismiss_current_tutorial();
            PressTargetButton(aim);
            break;
        }
    }
}
