#pragma once
#include <memory>
#include <string>

#include "machine/commands/ISequenceCommand.h"
#include "machine/commands/SequenceCommandCode.h"

/// Base of the four celebration commands: a code kept in the save while the command waits, the
/// overlay shown before the effect, and the done flag the queue waits for.
class CelebrationCommand : public ISequenceCommand, public std::enable_shared_from_this<CelebrationCommand> {
public:
    CelebrationCommand(SequenceCommandCode code, std::string overlay_path)
        : m_code(code), m_overlay_path(std::move(overlay_path)) {}

    bool IsDone() const override { return m_is_done; }
    void set_IsDone(bool done) { m_is_done = done; }
    void Reset() override { m_is_done = false; }

    SequenceCommandCode Code() const { return m_code; }
    const std::string& OverlayPath() const { return m_overlay_path; }
    /// True from `AddCommand` until the command takes its code out of the save again.
    bool HoldsSavedCode() const { return m_holds_saved_code; }
    void set_HoldsSavedCode(bool holds) { m_holds_saved_code = holds; }

    /// Removes the first occurrence of this command's code from the save, once.
    void ReleaseSavedCode();

protected:
    /// Shows the overlay and runs `StartEffect` when it hides; without an overlay manager the effect
    /// starts at once.
    void ShowOverlayThenStartEffect();
    /// Starts the effect; it must end with `set_IsDone(true)`, also when it cannot run.
    virtual void StartEffect() = 0;
    /// Marks the command done with a warning, so the interrupt gate does not stay shut.
    void CompleteWithWarning(const std::string& why);

private:
    SequenceCommandCode m_code;
    std::string m_overlay_path;
    bool m_is_done = false;
    bool m_holds_saved_code = false;
};
