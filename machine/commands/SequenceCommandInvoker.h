#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "machine/commands/CelebrationCommand.h"
#include "machine/commands/SequenceCommandCode.h"

/// Runs queued celebration commands one at a time, each only when the player is free
/// (`AppMain::IsReadyToExcuteInterrupt`), and keeps the codes of the waiting ones in the save.
class SequenceCommandInvoker {
public:
    using CommandPtr = std::shared_ptr<CelebrationCommand>;

    /// Empties the queue.
    void Initialize();
    /// Queues the command and appends its code to the save's pending list.
    void AddCommand(CommandPtr command);
    /// A current command exists and is not done.
    bool HasCommandExcuting() const;
    /// Rebuilds the commands of the saved codes, in order; unknown codes are dropped. A code that a
    /// command still waiting in this run already holds is kept for that command instead of making a
    /// second one, so rebuilding again never grants a reward twice.
    void LoadPendingCommand();
    /// The run step, once per frame: when the player is free and no command runs, the oldest queued
    /// command becomes current and runs.
    void Update();

    /// A new command for a saved code, or null for a code that names none.
    static CommandPtr MakeCommand(int code);
    /// Removes the first occurrence of the code from the save's pending list; false when absent.
    static bool RemovePendingCode(SequenceCommandCode code);
    /// The save's pending codes (empty without a save).
    static std::vector<int> PendingCodes();

    size_t QueuedCount() const { return m_queue.size(); }
    const CelebrationCommand* CurrentCommand() const { return m_current.get(); }
    /// Replaces the "player is free" test (tests; the default asks the `GameShell`).
    void set_ReadinessCheck(std::function<bool()> check) { m_readiness = std::move(check); }

private:
    bool IsPlayerFree() const;
    static void AppendPendingCode(SequenceCommandCode code);

    std::deque<CommandPtr> m_queue;
    CommandPtr m_current;
    std::function<bool()> m_readiness;
};
