/*
 * Pays out the rewards held in the pending maps of the player's save. HandlePendingRewards credits
 * resources to PlayerStats at once, then starts a coroutine that goes through the coin, prize and
 * badge maps and drops units one by one. The save stays the authority: the coroutine walks a
 * snapshot, but checks the live count before each unit and lowers it after the unit is out. Giant
 * coins are confirmed by an event, so AttemptToInitialize must have subscribed before one is
 * delivered.
 */
#include "rewards/delivery/PendingRewardManager.h"

#include <exception>
#include <vector>

#include "app/host/Platform.h"
#include "data/progression/PlayerStats.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "machine/coins/Coin.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/effects/CoinEffectDropGiant.h"
#include "rewards/delivery/RewardSources.h"

namespace {

using Record = coinpusher::save::PlayerSave;
using PendingMap = google::protobuf::Map<std::string, int32_t>;

constexpr const char* kGiantCoinId = "1001";
// Longer than the giant coin drop's delay before its coin appears.
constexpr double kGiantDropWait = 3.0;

// Null when there is no player save; the callers then behave as if nothing were pending.
Record* SaveRecord() {
    SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    return save ? &save->record() : nullptr;
}

// The three delivered dictionaries, in delivery order.
enum class Group { Coin, Prize, Badge };

// Looked up again at each use, because a delivery spans many frames and a map pointer kept across
// a wait could outlive the record it came from.
PendingMap* PendingOf(Group group) {
    Record* record = SaveRecord();
    if (!record)
        return nullptr;
    switch (group) {
        case Group::Coin:
            return record->mutable_pendingrewardcoin();
        case Group::Prize:
            return record->mutable_pendingrewardprize();
        case Group::Badge:
            return record->mutable_pendingrewardbadge();
    }
    return nullptr;
}

// Takes one delivered unit out of its entry; the entry goes when nothing is left.
void TakeOne(Group group, const std::string& key) {
    PendingMap* map = PendingOf(group);
    if (!map)
        return;
    auto it = map->find(key);
    if (it == map->end())
        return;
    // An entry of 3 becomes 2, but an entry of 1 is erased instead of staying at 0, so fully
    // delivered keys do not pile up in the save.
    if (it->second <= 1)
        map->erase(it);
    else
        --it->second;
}

int Remaining(Group group, const std::string& key) {
    PendingMap* map = PendingOf(group);
    if (!map)
        return 0;
    auto it = map->find(key);
    return it == map->end() ? 0 : it->second;
}

// Prizes and badges go through callbacks that may be unset. An unset one counts as a failed spawn,
// which keeps the unit in the save.
bool SpawnOne(Group group, const std::string& key) {
    switch (group) {
        case Group::Coin:
            return PendingRewardManager::SpawnCoinForDelivery(key);
        case Group::Prize:
            return RewardSources::spawn_prize && RewardSources::spawn_prize(key);
        case Group::Badge:
            return RewardSources::spawn_badge && RewardSources::spawn_badge(key);
    }
    return false;
}

}  // namespace

// Counts giant coins as they appear. SpawnReward compares this counter before and after a drop to
// learn that the coin has arrived.
void PendingRewardManager::AttemptToInitialize() {
    Coin::on_special_coin_spawned_event.Add(this, [this](Coin* coin) {
        if (coin && coin->m_type == "Giant")
            ++m_giants_spawned;
    });
}

void PendingRewardManager::HandlePendingRewards() {
    GrantPendingResources();
    StartCoroutine(SpawnReward(), "SpawnReward");
}

void PendingRewardManager::GrantPendingResources() {
    Record* record = SaveRecord();
    if (!record || record->pendingrewardplayerresource().empty())
        return;
    auto* pending = record->mutable_pendingrewardplayerresource();
    // Copied first, because erasing an entry from the map while iterating over it would invalidate
    // the iterator in use.
    std::vector<std::pair<int32_t, int32_t>> entries(pending->begin(), pending->end());
    for (const auto& [type, amount] : entries) {
        // Out of the save before the wallet hears of it: a failing listener cannot make it be granted twice.
        pending->erase(type);
        // Caught per entry, so a failure on one resource is logged and the remaining ones are
        // still granted.
        try {
            PlayerStats::AddAmount(static_cast<PlayerResourceType>(type), amount,
                                   PlayerResourceChangeType::PendingReward);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("PendingRewardManager: ") + e.what());
            Platform::FlurryLogError("Error", "Process Pending Reward", e.what());
        }
    }
}

bool PendingRewardManager::SpawnCoinForDelivery(const std::string& id) {
    Machine* machine = MachineManager::CurrentMachine();
    if (!machine)
        return false;
    if (id == kGiantCoinId) {
        CoinEffectDropGiant* giant = CoinEffectDropGiant::Instance();
        if (!giant)
            return false;
        // True here means that the drop has started, not that the coin is on the field;
        // SpawnReward waits for the coin itself.
        giant->apply();
        return true;
    }
    const engine::GameObject* coin_template = machine->GetCoinTemplateByID(id);
    engine::Transform* marker = machine->get_random_transform({});
    if (!coin_template || !marker) {
        engine::Log::Warning("PendingRewardManager: the machine has no coin " + id +
                             " to deliver; it stays pending");
        return false;
    }
    return Coin::spawn(coin_template, marker->position(), engine::Quaternion::identity(),
                       CoinSpawnType::RewardedChest, false, std::nullopt, -1, false) != nullptr;
}

engine::Routine PendingRewardManager::SpawnReward() {
    // A delivery that finds another one running polls once per frame. Nothing suspends between
    // leaving this loop and setting the flag, so two waiting coroutines cannot both get through.
    while (isSpawnning)
        co_await engine::NextFrame{};
    isSpawnning = true;
    for (Group group : {Group::Coin, Group::Prize, Group::Badge}) {
        PendingMap* map = PendingOf(group);
        if (!map || map->empty())
            continue;
        // Units added while this group runs are not in the snapshot: the next delivery takes them.
        const std::vector<std::pair<std::string, int32_t>> snapshot(map->begin(), map->end());
        for (const auto& [key, count] : snapshot) {
            for (int unit = 0; unit < count; ++unit) {
                while (pause)
                    co_await engine::NextFrame{};
                // Read before SpawnOne, so a giant coin that appears during the call itself is
                // counted as well.
                const int giants_before = m_giants_spawned;
                // The break ends this key only; later keys and groups still get their turn. If the
                // snapshot says 3 but the save now holds 1, one unit is delivered and the next
                // check stops the loop.
                if (Remaining(group, key) <= 0 || !SpawnOne(group, key))
                    break;  // taken meanwhile, or not deliverable now: what is left stays pending
                if (group == Group::Coin && key == kGiantCoinId) {
                    // The giant coin drops a moment after the drop starts: the unit stays pending
                    // until the coin is on the field, so a save meanwhile still holds it.
                    const double deadline = engine::Time::timeAsDouble() + kGiantDropWait;
                    while (m_giants_spawned <= giants_before && engine::Time::timeAsDouble() <= deadline)
                        co_await engine::NextFrame{};
                    // If the counter was 4 and has reached 5, the unit is taken below. If it is
                    // still 4 when the wait runs out, the unit stays in the save and this delivery
                    // leaves the key.
                    if (m_giants_spawned <= giants_before)
                        break;
                }
                // Done before the next wait, so the save does not go on listing a delivered unit
                // during the pause between spawns.
                TakeOne(group, key);
                ++s_units_delivered;
                co_await engine::WaitForSeconds{m_time_between_coin_spawn};
            }
        }
    }
    isSpawnning = false;
}

// Goes straight to the spawn, so neither the pending entries nor s_units_delivered change.
void PendingRewardManager::DebugSpawnSpecificCoin() {
    SpawnCoinForDelivery(debugCoinID);
}
