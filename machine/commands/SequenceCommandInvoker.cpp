/*
 * Runs queued celebration commands one at a time and mirrors the waiting ones in the save as a
 * list of integer codes. AddCommand queues a command and appends its code; Update starts the front
 * one when the player is free and the previous one is done; the command later takes its own code
 * out through RemovePendingCode. LoadPendingCommand turns saved codes back into commands.
 */
#include "machine/commands/SequenceCommandInvoker.h"

#include <algorithm>

#include "app/startup/GameShell.h"
#include "data/save/SavedDataManager.h"
#include "engine/core/Log.h"
#include "machine/commands/ApplyCoinTowerCommand.h"
#include "machine/commands/ApplyGiantCoinShowerCommand.h"
#include "machine/commands/ApplyJackportCommand.h"
#include "machine/commands/ApplyMegaPushCommand.h"

// Empties only the queue in memory; the saved codes stay, so LoadPendingCommand can rebuild from
// them.
void SequenceCommandInvoker::Initialize() {
    m_queue.clear();
    m_current.reset();
}

void SequenceCommandInvoker::AddCommand(CommandPtr command) {
    if (!command)
        return;
    m_queue.push_back(command);
    // A command with code None is queued but not saved, as MakeCommand could not rebuild it.
    if (command->Code() != SequenceCommandCode::None) {
        AppendPendingCode(command->Code());
        command->set_HoldsSavedCode(true);
    }
}

bool SequenceCommandInvoker::HasCommandExcuting() const {
    return m_current && !m_current->IsDone();
}

void SequenceCommandInvoker::LoadPendingCommand() {
    const std::vector<int> saved = PendingCodes();
    // Commands of this run that still hold a saved code: each claims one matching entry.
    std::vector<CommandPtr> holders;
    if (m_current && m_current->HoldsSavedCode())
        holders.push_back(m_current);
    for (const CommandPtr& queued : m_queue)
        if (queued->HoldsSavedCode())
            holders.push_back(queued);

    // The list is rebuilt from empty because AddCommand appends each code itself; kept entries
    // would be doubled.
    if (SavedDataManager::PlayerSave* save = SavedDataManager::playerSave())
        save->record().clear_pendingcommands();
    // With {1, 1, 4} saved and one tower command still holding its code, that command claims the
    // first 1, while the second 1 and the 4 become new commands. The list ends as {1, 1, 4} again.
    for (int code : saved) {
        auto holder = std::find_if(holders.begin(), holders.end(), [code](const CommandPtr& c) {
            return c && static_cast<int>(c->Code()) == code;
        });
        if (holder != holders.end()) {
            AppendPendingCode((*holder)->Code());
            // Empties the slot so that one command cannot claim two equal codes; the search skips
            // empty slots.
            holder->reset();
            continue;
        }
        CommandPtr command = MakeCommand(code);
        if (!command) {
            engine::Log::Warning("Dropping an unknown saved celebration command code: " +
                                 std::to_string(code));
            continue;
        }
        AddCommand(std::move(command));
    }
}

void SequenceCommandInvoker::Update() {
    if (m_queue.empty() || !IsPlayerFree())
        return;
    if (m_current && !m_current->IsDone())
        return;
    // Taken off the queue before it runs, so a command added during Excute simply waits its turn.
    // A finished command stays in m_current until the next one replaces it.
    m_current = m_queue.front();
    m_queue.pop_front();
    m_current->Excute();
}

bool SequenceCommandInvoker::IsPlayerFree() const {
    // An installed readiness check replaces the shell's answer; with neither check nor shell the
    // queue waits.
    if (m_readiness)
        return m_readiness();
    const GameShell* game = GameShell::Current();
    return game && game->IsReadyToExcuteInterrupt();
}

SequenceCommandInvoker::CommandPtr SequenceCommandInvoker::MakeCommand(int code) {
    switch (static_cast<SequenceCommandCode>(code)) {
        case SequenceCommandCode::CoinTower:
            return std::make_shared<ApplyCoinTowerCommand>();
        case SequenceCommandCode::GiantCoinShower:
            return std::make_shared<ApplyGiantCoinShowerCommand>();
        case SequenceCommandCode::Jackport:
            return std::make_shared<ApplyJackportCommand>();
        case SequenceCommandCode::MegaPush:
            return std::make_shared<ApplyMegaPushCommand>();
        case SequenceCommandCode::None:
            break;
    }
    // None and numbers outside the enum end here, and LoadPendingCommand then leaves them out of
    // the rebuilt list.
    return nullptr;
}

bool SequenceCommandInvoker::RemovePendingCode(SequenceCommandCode code) {
    SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    if (!save)
        return false;
    auto* codes = save->record().mutable_pendingcommands();
    auto found = std::find(codes->begin(), codes->end(), static_cast<int>(code));
    if (found == codes->end())
        return false;
    // Only one entry goes, since equal codes stand for separate commands: removing 1 from {1, 4,
    // 1} leaves {4, 1}.
    codes->erase(found);
    return true;
}

std::vector<int> SequenceCommandInvoker::PendingCodes() {
    const SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    if (!save)
        return {};
    const auto& codes = save->record().pendingcommands();
    return {codes.begin(), codes.end()};
}

void SequenceCommandInvoker::AppendPendingCode(SequenceCommandCode code) {
    if (SavedDataManager::PlayerSave* save = SavedDataManager::playerSave())
        save->record().add_pendingcommands(static_cast<int>(code));
}
