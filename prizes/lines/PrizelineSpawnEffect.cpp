/*
 * Drops queued prize lines onto the field one prize at a time and mirrors the queue into the
 * player save. Requests are appended and saved first; a separate start launches one coroutine that
 * pops an entry, saves the shorter queue, waits, and then spawns through the prize manager. The
 * text parser and writer are two halves of one stored form, so a change to one needs the same
 * change in the other. A running flag keeps a second coroutine from draining the same queue.
 */
#include "prizes/lines/PrizelineSpawnEffect.h"

#include <algorithm>
#include <cctype>

#include "app/startup/GameShell.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "engine/core/Log.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "prizes/lines/Collection.h"
#include "prizes/lines/PrizeManager.h"

namespace {
bool IsTrueText(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text == "true";
}
}  // namespace

void PrizelineSpawnEffect::AttemptToInitialize() {
    GameShell::on_before_save_event.Add(this, [this] { save(); });
    load();
}

std::deque<PrizelineSpawnEffect::Entry> PrizelineSpawnEffect::ParseQueue(const std::string& text) {
    std::deque<Entry> queue;
    size_t start = 0;
    while (start <= text.size()) {
        // A missing comma gives npos, which min turns into the text's end. For "A,B:True" (8
        // characters) the first entry ends at 1; the second ends at 8, which moves start to 9 and
        // ends the loop.
        const size_t end = std::min(text.find(',', start), text.size());
        const std::string entry = text.substr(start, end - start);
        start = end + 1;
        if (entry.empty())
            continue;
        const size_t colon = entry.find(':');
        if (colon == std::string::npos)
            queue.push_back({entry, false});
        else
            queue.push_back({entry.substr(0, colon), IsTrueText(entry.substr(colon + 1))});
    }
    return queue;
}

// Line ids must hold no comma or colon, or ParseQueue would split them in the wrong place.
std::string PrizelineSpawnEffect::QueueText(const std::deque<Entry>& queue) {
    std::string text;
    for (const Entry& entry : queue) {
        if (!text.empty())
            text += ',';
        text += entry.line_id + ":" + (entry.one_prize ? "True" : "False");
    }
    return text;
}

void PrizelineSpawnEffect::load() {
    const auto* save = SavedDataManager::playerSave();
    m_prizelines_to_spawn = ParseQueue(save ? save->get_string(PRIZELINES_TO_SPAWN_QUEUE_SAVE_KEY, "") : "");
}

void PrizelineSpawnEffect::save() const {
    if (auto* save = SavedDataManager::playerSave())
        save->set_string(PRIZELINES_TO_SPAWN_QUEUE_SAVE_KEY, QueueText(m_prizelines_to_spawn));
}

void PrizelineSpawnEffect::add_prizeline_to_spawn_list(const std::string& line_id, bool one_prize) {
    m_prizelines_to_spawn.push_back({line_id, one_prize});
    save();
}

void PrizelineSpawnEffect::start_spawn() {
    if (m_routine_is_running || m_prizelines_to_spawn.empty())
        return;
    m_routine_is_running = true;
    StartCoroutine(drop_routine(), "PrizelineSpawn");
}

engine::Routine PrizelineSpawnEffect::drop_routine() {
    // The queue is read afresh on each pass, so entries added while this run waits are dropped by
    // it too.
    while (!m_prizelines_to_spawn.empty()) {
        // Copied, because pop_front destroys the element and the entry is still needed after the
        // waits.
        const Entry entry = m_prizelines_to_spawn.front();
        m_prizelines_to_spawn.pop_front();
        save();
        PrizeManager* prizes = PrizeManager::Instance();
        if (!prizes || !prizes->find_collection_by_identifier(entry.line_id))
            continue;
        co_await engine::WaitForSeconds{FIRST_PRIZE_DELAY};
        if (entry.one_prize) {
            int index = 0;
            // A one-prize entry uses up the first stored choice, so the next such entry gets the
            // following one; with no choice stored, index stays 0.
            if (auto* save_file = SavedDataManager::playerSave()) {
                auto* chosen = save_file->record().mutable_prizetospawn();
                if (!chosen->empty()) {
                    index = chosen->Get(0);
                    chosen->erase(chosen->begin());
                }
            }
            if (index < 0 || index >= Collection::kPrizesPerLine) {
                // A stored choice outside the line's four prizes drops the first one.
                engine::Log::Error("PrizelineSpawnEffect: stored prize index " + std::to_string(index) +
                                   " is outside 0..3; the line's first prize drops instead");
                index = 0;
            }
            drop_prize(entry.line_id, index);
            co_await engine::WaitForSeconds{m_delay_between_item_spawns};
        } else {
            // With both delays at 0.5, the four prizes fall 0.5, 1.0, 1.5 and 2.0 seconds after
            // the entry is taken, and the next entry is taken at 2.5.
            for (int i = 0; i < Collection::kPrizesPerLine; ++i) {
                drop_prize(entry.line_id, i);
                co_await engine::WaitForSeconds{m_delay_between_item_spawns};
            }
        }
    }
    m_routine_is_running = false;
}

void PrizelineSpawnEffect::drop_prize(const std::string& line_id, int index) {
    PrizeManager* prizes = PrizeManager::Instance();
    if (!prizes)
        return;
    const Machine* machine = MachineManager::CurrentMachine();
    const engine::Transform* marker = machine ? machine->get_random_transform({}) : nullptr;
    prizes->spawn_specific_prize(line_id, index, PrizeManager::PrizeSpawnType::PrizelineSpawn, true, marker);
}
