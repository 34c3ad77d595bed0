/*
 * Chains two dialogs: agreeing in the first opens the second, whose button asks the host for the
 * rating and then closes it.
 */
#include "hud/dialogs/RateDialogs.h"

#include "app/gui/GUIManager.h"
#include "app/host/Platform.h"
#include "engine/ui/UIButton.h"

void RatePrerequisiteDialog::AttemptInitializeGUIPopup() {
    SystemDialog::AttemptInitializeGUIPopup();
    if (engine::UIButton* button = affirmativeButton.get())
        button->onClick.Add(this, &RatePrerequisiteDialog::AffirmativeButtonCliked);
    if (engine::UIButton* button = negativeButton.get())
        button->onClick.Add(this, &RatePrerequisiteDialog::Hide);
}

void RatePrerequisiteDialog::Show() {
    ShowScaled(nullptr, true);
}

void RatePrerequisiteDialog::AffirmativeButtonCliked() {
    if (!AcceptsButtonTap())
        return;
    // The rate dialog waits for this one to finish hiding. It is looked up only then, and the
    // callback captures nothing, so it does not depend on this dialog still existing.
    HideGUIPopup([] {
        if (RateDialog* rate = GUIManager::RateDialog())
            rate->Show();
    });
}

void RateDialog::AttemptInitializeGUIPopup() {
    SystemDialog::AttemptInitializeGUIPopup();
    if (engine::UIButton* button = button_Confirm.get())
        button->onClick.Add(this, &RateDialog::OnRateButtonClick);
}

void RateDialog::Show() {
    ShowScaled(nullptr, true);
}

void RateDialog::OnRateButtonClick() {
    if (!AcceptsButtonTap())
        return;
    Platform::Rating();
    HideGUIPopup(nullptr);
}
