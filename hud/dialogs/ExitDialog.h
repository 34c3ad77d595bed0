#pragma once
#include "hud/dialogs/SystemDialog.h"

namespace engine {
class UIButton;
}  // namespace engine

/// Asks whether to quit: the quit button ends the game, the close button (and the back key) closes the
/// dialog. The back key on the main page opens it.
class ExitDialog : public SystemDialog {
    DECLARE_COMPONENT(ExitDialog)
public:
    ExitDialog() : SystemDialog(HideOrder::ScaleThenHide) {}

    engine::Handle<engine::UIButton> affirmativeButton;
    engine::Handle<engine::UIButton> negativeButton;

    void Show();
    void Hide() { HideGUIPopup(nullptr); }
    /// Quits the game, logging an exit after the coins ran out.
    void AffirmativeButtonCliked();
    /// What quitting does: logs a no-coin exit and asks the engine to stop (which saves).
    static void QuitGame();

protected:
    void AttemptInitializeGUIPopup() override;
};
