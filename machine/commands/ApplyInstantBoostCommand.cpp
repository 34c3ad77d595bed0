/*
 * Shows the overlay, then hands the boost to the installed starter, whose deactivate callback
 * marks the command done.
 */
#include "machine/commands/ApplyInstantBoostCommand.h"

#include <string>

void ApplyInstantBoostCommand::Excute() {
    set_IsDone(false);
    ShowOverlayThenStartEffect();
}

void ApplyInstantBoostCommand::StartEffect() {
    auto self = shared_from_this();
    auto on_deactivate = [self] { self->set_IsDone(true); };
    // The starter is tested first, since calling an empty std::function throws.
    if (!s_starter || !s_starter(m_boost, 1.0f, on_deactivate)) {
        CompleteWithWarning("instant boost " + std::to_string(static_cast<int>(m_boost)) + " is missing");
        return;
    }
    OnBoostStarted();
}
