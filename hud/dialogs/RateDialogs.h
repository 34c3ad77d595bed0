#pragma once
#include "hud/dialogs/SystemDialog.h"

namespace engine {
class UIButton;
}  // namespace engine

/// Asks a player who has not rated the game whether they like it; yes opens the rate dialog.
class RatePrerequisiteDialog : public SystemDialog {
    DECLARE_COMPONENT(RatePrerequisiteDialog)
public:
    RatePrerequisiteDialog() : SystemDialog(HideOrder::ScaleThenHide) {}

    engine::Handle<engine::UIButton> affirmativeButton;
    engine::Handle<engine::UIButton> negativeButton;

    void Show();
    void Hide() { HideGUIPopup(nullptr); }
    /// Closes the question and opens the rate dialog once it has closed.
    void AffirmativeButtonCliked();

protected:
    void AttemptInitializeGUIPopup() override;
};

/// Asks for a rating: its button opens the store's rating (which marks the game as rated). No cancel
/// button: the back key closes it.
class RateDialog : public SystemDialog {
    DECLARE_COMPONENT(RateDialog)
public:
    RateDialog() : SystemDialog(HideOrder::HideThenScale) {}

    engine::Handle<engine::UIButton> button_Confirm;

    void Show();
    void OnRateButtonClick();

protected:
    void AttemptInitializeGUIPopup() override;
};
