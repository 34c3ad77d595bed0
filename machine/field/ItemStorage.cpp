/*
 * Keeps the list of items on the field and what derives from it: the coin count, lookups, bulk
 * actions and a save per machine. Items enter through add_item_collectable and leave through
 * remove_item_collectable or their own destroy event, and a coin that comes or goes triggers a
 * recount that raises the count event. Bulk actions walk a copy of the list. A load replaces the
 * whole list, and saving does nothing until a load has finished, so a board not yet loaded cannot
 * overwrite the stored one.
 */
#include "machine/field/ItemStorage.h"

#include <algorithm>

#include "data/save/PlayerSave.h"
#include "data/save/SaveErrorReporter.h"
#include "data/save/Saveable.h"
#include "data/save/SavedDataManager.h"
#include "engine/physics/Rigidbody.h"
#include "machine/core/CurrentMachineIdentifier.h"
#include "machine/core/MachineManager.h"
#include "machine/field/ItemCollectable.h"
#include "machine/field/ItemCollector.h"

namespace {
constexpr const char* kCoinSystem = "Coin";

bool IsCoin(const ItemCollectable* item) {
    return item->SystemId() == kCoinSystem;
}

/// Ends every field load's index walk: a count above this is a damaged save, not a board.
constexpr int kMaxLoadableItemCount = 100000;
}  // namespace

void ItemStorage::AttemptToInitialize() {
    const engine::Vector3 min(-1.3f, -1.1f, -4.5f);
    const engine::Vector3 max(1.3f, 1.5f, 1.6f);
    // Bounds takes a centre and a size, so the two corners are converted: the centre is about (0,
    // 0.2, -1.45) and the size about (2.6, 2.6, 6.1).
    m_item_bounds = engine::Bounds((min + max) * 0.5f, max - min);
    m_item_bounds_initialized = true;
}

// ---- the list ----

bool ItemStorage::IsListed(const ItemCollectable* item) const {
    // The address alone is not enough: a new item can reuse the memory of a destroyed one, and
    // only a live handle shows that the entry still means this item.
    return item && std::any_of(m_collectables_on_field.begin(), m_collectables_on_field.end(),
                               [item](const ListedItem& e) { return e.item == item && e.handle.get(); });
}

void ItemStorage::add_item_collectable(ItemCollectable* item) {
    if (!item || !item->IsAlive() || IsListed(item))
        return;
    // One listener per entry, which the IsListed check above ensures; remove_item_collectable and
    // the start of a load take it off again.
    item->on_destroy_event.Add(this, &ItemStorage::on_item_destroyed);
    // The entry stores the item twice: the raw pointer identifies it even when the handle gives
    // null, and the handle tells whether it is still alive.
    m_collectables_on_field.push_back({item, item});
    item->transform()->SetParent(transform(), true);
    if (IsCoin(item))
        RecountCoins();
}

void ItemStorage::remove_item_collectable(ItemCollectable* item) {
    if (!item)
        return;
    auto it = std::find_if(m_collectables_on_field.begin(), m_collectables_on_field.end(),
                           [item](const ListedItem& e) { return e.item == item; });
    if (it != m_collectables_on_field.end()) {
        if (it->handle.get())
            item->on_destroy_event.Remove(this, &ItemStorage::on_item_destroyed);
        m_collectables_on_field.erase(it);
    }
    // Stands outside the search, so removing a coin that was not listed still raises the count
    // event, with the count of the unchanged list.
    if (IsCoin(item))
        RecountCoins();
}

void ItemStorage::destroy_item(engine::GameObject* object, bool skip_destroy) {
    if (!object)
        return;
    if (auto* item = object->GetComponent<ItemCollectable>()) {
        // Delisting comes first and takes the destroy listener off, so the later destruction of a
        // listed item does not come back through on_item_destroyed.
        remove_item_collectable(item);
        item->prepare_for_deletion();
    } else {
        engine::Log::Warning("ItemStorage: destroy_item on an object without an item: " + object->name());
    }
    // With skip_destroy the object stays, delisted and prepared for deletion, and its fate is left
    // to the caller.
    if (!skip_destroy)
        engine::Object::Destroy(object);
}

void ItemStorage::on_item_destroyed(ItemCollectable* item) {
    // While the application quits, the list and the count stay as they are and no count event is
    // raised.
    if (m_application_is_quitting || m_collectables_on_field.empty())
        return;
    // Matched by address, since the handle may already give null while the item is being
    // destroyed.
    auto it = std::find_if(m_collectables_on_field.begin(), m_collectables_on_field.end(),
                           [item](const ListedItem& e) { return e.item == item; });
    if (it == m_collectables_on_field.end())
        return;
    m_collectables_on_field.erase(it);
    if (IsCoin(item))
        RecountCoins();
}

std::vector<ItemCollectable*> ItemStorage::CollectablesOnField() const {
    std::vector<ItemCollectable*> items;
    items.reserve(m_collectables_on_field.size());
    for (const ListedItem& e : m_collectables_on_field)
        if (ItemCollectable* item = e.handle.get())
            items.push_back(item);
    return items;
}

std::vector<ItemCollectable*> ItemStorage::ReversedSnapshot() const {
    std::vector<ItemCollectable*> items = CollectablesOnField();
    std::reverse(items.begin(), items.end());
    return items;
}

// Entries whose handle gives null are not counted, even while they are still in the list.
void ItemStorage::RecountCoins() {
    int coins = 0;
    for (const ListedItem& e : m_collectables_on_field)
        if (const ItemCollectable* item = e.handle.get(); item && IsCoin(item))
            ++coins;
    set_NumCoinsOnBoard(coins);
}

void ItemStorage::set_NumCoinsOnBoard(int count) {
    m_num_coins = std::max(0, count);
    // Raised even when the count is the same as before.
    on_num_coins_set_event.Raise(m_num_coins);
}

// ---- counts and lookups ----

bool ItemStorage::Matches(const ItemCollectable* item, const std::string& system, const std::string& group,
                          const std::string& item_id) const {
    // An empty system is no wildcard here, unlike an empty group or item_id: the system text must
    // be equal.
    return item->SystemId() == system && (group.empty() || item->GroupId() == group) &&
           (item_id.empty() || item->ItemId() == item_id);
}

int ItemStorage::count_items(const std::string& system, const std::string& group,
                             const std::string& item) const {
    int count = 0;
    for (const ItemCollectable* listed : CollectablesOnField())
        count += Matches(listed, system, group, item) ? 1 : 0;
    return count;
}

// A special coin is one of any group other than "Basic".
int ItemStorage::count_special_coins() const {
    int count = 0;
    for (const ItemCollectable* item : CollectablesOnField())
        count += IsCoin(item) && item->GroupId() != "Basic" ? 1 : 0;
    return count;
}

int ItemStorage::get_total_rare_prizes_on_field() const {
    // Rarity values serve as bit flags: a prize counts when its rarity shares a bit with Rare or
    // SuperRare.
    const int rare_or_better = static_cast<int>(Rarity::Rare) | static_cast<int>(Rarity::SuperRare);
    int count = 0;
    for (const ItemCollectable* item : CollectablesOnField())
        count += item->SystemId() == "Prize" && (static_cast<int>(item->Rarity()) & rare_or_better) ? 1 : 0;
    return count;
}

ItemCollectable* ItemStorage::get_item_by_index(int n, const std::string& system, const std::string& group,
                                                const std::string& item) const {
    if (n < 0)
        return nullptr;
    // Only matching items use up n. With n = 1 the first match fails the test and lowers n to 0,
    // and the second is returned.
    for (ItemCollectable* listed : CollectablesOnField())
        if (Matches(listed, system, group, item) && n-- == 0)
            return listed;
    return nullptr;
}

ItemCollectable* ItemStorage::get_next_item(const ItemCollectable* after, const std::string& system,
                                            const std::string& group, const std::string& item) const {
    const std::vector<ItemCollectable*> items = CollectablesOnField();
    auto it = std::find(items.begin(), items.end(), after);
    // A null item, or one that is no longer live on the list, has no successor.
    if (it == items.end())
        return nullptr;
    // Starts behind the given item and does not wrap round to the front.
    for (++it; it != items.end(); ++it)
        if (Matches(*it, system, group, item))
            return *it;
    return nullptr;
}

// ---- every item ----

void ItemStorage::discard_all_items() {
    engine::Log::Info("discard  all items");
    ItemCollector* collector = ItemCollector::Instance();
    // Each item is checked again just before its turn, as discarding one may end the life of
    // another in the copy.
    for (ItemCollectable* item : ReversedSnapshot())
        if (item->IsAlive())
            collector->discard_item(item);
}

void ItemStorage::freeze_all_items(bool freeze) {
    for (ItemCollectable* item : ReversedSnapshot()) {
        auto* body = item->gameObject()->GetComponent<engine::Rigidbody>();
        if (!body)
            continue;
        body->set_useGravity(!freeze);
        // Unfreezing clears every constraint; it does not bring back those a body had before the
        // freeze.
        body->set_constraints(freeze ? engine::RigidbodyConstraints::FreezeAll
                                     : engine::RigidbodyConstraints::None);
        // A sleeping body may stay where it is although gravity is back, so it is woken
        // explicitly.
        if (!freeze)
            body->WakeUp();
    }
}

void ItemStorage::wake_all_items() {
    for (ItemCollectable* item : ReversedSnapshot())
        if (auto* body = item->gameObject()->GetComponent<engine::Rigidbody>())
            body->WakeUp();
}

void ItemStorage::map_function_to_all_collectables(const std::string& system,
                                                   const std::function<void(ItemCollectable*)>& action) {
    if (!action)
        return;
    for (ItemCollectable* item : ReversedSnapshot())
        if (item->IsAlive() && (system.empty() || item->SystemId() == system))
            action(item);
}

// ---- field save ----

void ItemStorage::save_collectables_on_field() {
    auto* store = SavedDataManager::playerSave();
    if (!m_collectables_loaded || !MachineManager::HasCurrentMachine() || !store)
        return;
    engine::Log::Info("Save");
    const std::string machine = CurrentMachineIdentifier();
    // Entries with a null handle are left out here, so the indices written below have no gaps. The
    // load relies on that to find the end.
    const std::vector<ItemCollectable*> items = CollectablesOnField();
    const int count = static_cast<int>(items.size());
    store->set_int(NUM_COLLECTABLES_KEY + machine, count);
    // The walk runs past the current items to clear what a longer earlier save left behind. With 3
    // items now and 5 stored, indices 0 to 2 are written, 3 and 4 are deleted, and 5 ends the
    // loop.
    const int limit = std::max(count, MAX_NUM_EXPECTED_ITEM_COUNT);
    for (int i = 0; i < limit; ++i) {
        if (i < count) {
            items[i]->save_from_index(machine, i, true);
            // The item's other saveable components store their data under the same index, and
            // LoadIndex reads it back with that index.
            for (Saveable* saveable : items[i]->gameObject()->GetComponents<Saveable>())
                saveable->save_instance_data(i);
        } else if (!ItemCollectable::delete_from_index(machine, i)) {
            break;  // the first index without keys ends the stale ones
        }
    }
}

void ItemStorage::load_collectables_on_field() {
    auto* store = SavedDataManager::playerSave();
    if (!MachineManager::HasCurrentMachine() || !store)
        return;
    const std::string machine = CurrentMachineIdentifier();
    // The count comes from the file: a negative or absurd value must not size the list or the walk,
    // nor cost the items saved under it. Saves are dense, so the walk below finds their end.
    const int stored_count = store->get_int(NUM_COLLECTABLES_KEY + machine, 0);
    const bool count_is_sound = stored_count >= 0 && stored_count <= kMaxLoadableItemCount;
    // A count out of range becomes the upper limit, not zero. With -5 stored, the walk may go up
    // to 100000 but stops at the first index without a system key.
    const int count = count_is_sound ? stored_count : kMaxLoadableItemCount;
    if (!count_is_sound)
        SaveErrorReporter::Report("the saved item count " + std::to_string(stored_count) + " of " + machine +
                                  " is out of range; the items saved are loaded up to the first missing one");

    // Items that outlive the old list must lose their listener first; otherwise listing one again
    // would leave it with two.
    for (const ListedItem& e : m_collectables_on_field)
        if (ItemCollectable* item = e.handle.get())
            item->on_destroy_event.Remove(this, &ItemStorage::on_item_destroyed);
    // This only delists: the items and their objects are not destroyed here.
    m_collectables_on_field.clear();
    // Merely a starting capacity; a board with more than 1000 items still loads and the list
    // grows.
    m_collectables_on_field.reserve(std::min(count, MAX_NUM_EXPECTED_ITEM_COUNT));

    // Decided once before the walk, so every index of this load is created in the same mode.
    const bool legacy =
        machine == LEGACY_MACHINE && !store->has_key(LEGACY_COINS_LOADED_KEY, SaveKeyType::Other);
    for (int i = 0; i < count; ++i) {
        // Saves are dense: an index without a system key lies past what was written.
        if (!store->has_key(ItemCollectable::get_system_id_save_key(machine, i), SaveKeyType::Other))
            break;
        LoadIndex(machine, i, legacy);
    }
    // Each coin added has already caused a recount; this one also announces the count for a board
    // without coins.
    RecountCoins();
    // From here on save_collectables_on_field may write. It is set before the loaded event, so
    // listeners already see IsFieldLoaded as true.
    m_collectables_loaded = true;
    if (machine == LEGACY_MACHINE)
        store->set_bool(LEGACY_COINS_LOADED_KEY, true);
    on_collectables_on_field_loaded_event.Raise();
}

void ItemStorage::LoadIndex(const std::string& machine, int index, bool legacy) {
    ItemCollectable* item = ItemCollector::Instance()->create_item_from_saved_data(machine, index, legacy);
    // An item that cannot be created is left out alone; the walk goes on with the next index.
    if (!item)
        return;
    for (Saveable* saveable : item->gameObject()->GetComponents<Saveable>())
        saveable->load_instance_data(index);
    add_item_collectable(item);
    // Comes after listing, so an item outside the field box goes through the collector's discard
    // as a listed item.
    DiscardIfOutOfBounds(item);
}

// An item restored at x = 1.4 lies beyond the limit of 1.3 and is discarded. Until
// AttemptToInitialize has set the box, nothing is.
void ItemStorage::DiscardIfOutOfBounds(ItemCollectable* item) {
    if (m_item_bounds_initialized && item->IsAlive() &&
        !m_item_bounds.Contains(item->transform()->position()))
        ItemCollector::Instance()->discard_item(item);
}
