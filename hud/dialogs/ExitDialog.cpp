/*
 * Wires the two buttons to quitting and hiding, and holds the static quit routine that the free
 * coin exit dialog goes through as well.
 */
#include "hud/dialogs/ExitDialog.h"

#include "app/host/FlurryAnalysis.h"
#include "data/progression/PlayerStats.h"
#include "engine/core/Engine.h"
#include "engine/ui/UIButton.h"

void ExitDialog::AttemptInitializeGUIPopup() {
    SystemDialog::AttemptInitializeGUIPopup();
    if (engine::UIButton* button = affirmativeButton.get())
        button->onClick.Add(this, &ExitDialog::AffirmativeButtonCliked);
    if (engine::UIButton* button = negativeButton.get())
        button->onClick.Add(this, &ExitDialog::Hide);
}

void ExitDialog::Show() {
    ShowScaled(nullptr, true);
}

void ExitDialog::AffirmativeButtonCliked() {
    if (!AcceptsButtonTap())
        return;
    QuitGame();
}

void ExitDialog::QuitGame() {
    if (PlayerStats::RecordNoCoinAction()) {
        // Cleared before logging, so one recorded no-coin action leads to one pair of exit events;
        // without analytics the flag is used up all the same.
        PlayerStats::set_RecordNoCoinAction(false);
        if (FlurryAnalysis* analytics = FlurryAnalysis::Instance()) {
            analytics->LogFirstTimeNoCoinExit();
            analytics->LogEveryTimeNoCoinExit();
        }
    }
    if (engine::Engine* running = engine::Engine::Current())
        running->RequestQuit();
}
