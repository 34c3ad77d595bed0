/*
 * Carries the steps the celebrations share: show the overlay and, when it hides, take the code out
 * of the save and start the effect. Until then the code stays saved, so a waiting command can be
 * rebuilt from it.
 */
#include "machine/commands/CelebrationCommand.h"

#include "engine/core/Log.h"
#include "machine/commands/SequenceCommandInvoker.h"
#include "machine/commands/SpecialCollectEffectManager.h"

void CelebrationCommand::ReleaseSavedCode() {
    // Keeps a second call from removing an equal code that belongs to another queued command.
    if (!m_holds_saved_code)
        return;
    m_holds_saved_code = false;
    SequenceCommandInvoker::RemovePendingCode(m_code);
}

void CelebrationCommand::ShowOverlayThenStartEffect() {
    // Needs a command owned by a shared_ptr; the captured copy keeps it alive until the overlay
    // hides.
    auto self = shared_from_this();
    auto on_hide = [self] {
        self->ReleaseSavedCode();
        self->StartEffect();
    };
    SpecialCollectEffectManager* overlays = SpecialCollectEffectManager::Instance();
    if (!overlays || !overlays->Show(m_overlay_path, on_hide)) {
        engine::Log::Warning("Celebration overlay could not show, starting its effect at once: " +
                             m_overlay_path);
        on_hide();
    }
}

void CelebrationCommand::CompleteWithWarning(const std::string& why) {
    engine::Log::Warning("Celebration command completes without its effect: " + why);
    m_is_done = true;
}
