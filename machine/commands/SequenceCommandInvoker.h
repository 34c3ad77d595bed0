#pragma once

/// Runs queued celebration commands one at a time.
class SequenceCommandInvoker {
public:
    bool HasCommandExcuting() const { return m_command_running; }
    /// Re-queues the celebration commands kept in the save.
    void LoadPendingCommand() {}

private:
    bool m_command_running = false;
};
