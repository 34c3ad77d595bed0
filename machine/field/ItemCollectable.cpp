/*
 * Gives a field item its identity and stores it in the player save under keys built from a machine
 * identifier and an index. Saving writes the pose, the three ids and two optional values, whose
 * keys are removed when they do not apply. Loading restores the pose and the optional values but
 * not the ids, so the item must first be created from the identity read by the static lookup. The
 * save functions do nothing when there is no player save or the machine is empty.
 */
#include "machine/field/ItemCollectable.h"

#include <cstdio>

#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "machine/activators/Active.h"
#include "machine/core/CurrentMachineIdentifier.h"

namespace {
SavedDataManager::PlayerSave* Store() {
    return SavedDataManager::playerSave();
}
}  // namespace

// An empty current id counts as unset. Adopting the default here also affects saving, because
// save_from_index treats an unset id differently from one equal to the default.
const std::string& ItemCollectable::MetricsId() {
    if (!m_current_metrics_id || m_current_metrics_id->empty())
        m_current_metrics_id = m_metrics_id;
    return *m_current_metrics_id;
}

const std::string& ItemCollectable::DisplayName() const {
    if (!m_machine_display_name_overrides.empty()) {
        auto it = m_machine_display_name_overrides.find(CurrentMachineIdentifier());
        if (it != m_machine_display_name_overrides.end())
            return it->second;
    }
    return m_display_name;
}

void ItemCollectable::Initialize() {
    // Later calls return here, so activators added to the object after the first run are not
    // gathered.
    if (m_is_initialized)
        return;
    m_actives.clear();
    if (engine::GameObject* object = gameObject())
        for (Active* active : object->GetComponents<Active>())
            m_actives.emplace_back(active);
    m_is_initialized = true;
}

std::vector<Active*> ItemCollectable::Actives() const {
    std::vector<Active*> actives;
    actives.reserve(m_actives.size());
    // Handles of destroyed activators resolve to null and are skipped, so the result can be
    // shorter than the gathered list.
    for (const auto& handle : m_actives)
        if (Active* active = handle.get())
            actives.push_back(active);
    return actives;
}

// The data id is left as it was; only the identity triple changes.
void ItemCollectable::SetItemCollectableID(const ItemCollectableID& id) {
    m_system_id = id.SystemID;
    m_group_id = id.GroupID;
    m_item_id = id.ItemID;
}

// The system id is not touched, so the item stays with the same item system.
void ItemCollectable::SetIDFromAutomatedGenerate(const std::string& data_id, const std::string& group_id,
                                                 const std::string& item_id) {
    m_data_id = data_id;
    m_group_id = group_id;
    m_item_id = item_id;
}

// ---- save keys ----

std::string ItemCollectable::get_save_key_base(const std::string& machine, int index) {
    // The key functions below still append their suffix to an empty base, giving for example
    // ".SystemID", so callers check the machine before using them.
    if (machine.empty())
        return {};
    char digits[16];
    // Index 7 of machine "A" gives "A.Item[07]" and index 123 gives "A.Item[123]". The buffer has
    // room for any 32-bit index, sign included.
    std::snprintf(digits, sizeof digits, "%02d", index);
    return machine + ".Item[" + digits + "]";
}

std::string ItemCollectable::get_system_id_save_key(const std::string& machine, int index) {
    return get_save_key_base(machine, index) + ".SystemID";
}
std::string ItemCollectable::get_group_id_save_key(const std::string& machine, int index) {
    return get_save_key_base(machine, index) + ".GroupID";
}
std::string ItemCollectable::get_item_id_save_key(const std::string& machine, int index) {
    return get_save_key_base(machine, index) + ".ItemID";
}
std::string ItemCollectable::get_metrics_id_save_key(const std::string& machine, int index) {
    return get_save_key_base(machine, index) + ".MetricsID";
}
std::string ItemCollectable::get_ftue_index_save_key(const std::string& machine, int index) {
    return get_save_key_base(machine, index) + ".FTUEIndex";
}

std::optional<ItemCollectableID> ItemCollectable::get_item_collectable_id_from_save_key(
    const std::string& machine, int index) {
    const auto* store = Store();
    if (!store || machine.empty())
        return std::nullopt;
    ItemCollectableID id(store->get_string(get_system_id_save_key(machine, index), ""),
                         store->get_string(get_group_id_save_key(machine, index), ""),
                         store->get_string(get_item_id_save_key(machine, index), ""));
    // An empty item id is accepted, so "Coin" with a group and no item still counts as a saved
    // identity.
    if (id.SystemID.empty() || id.GroupID.empty())
        return std::nullopt;
    return id;
}

bool ItemCollectable::delete_from_index(const std::string& machine, int index) {
    auto* store = Store();
    if (!store || machine.empty())
        return false;
    bool found = false;
    for (const std::string& key :
         {get_system_id_save_key(machine, index), get_group_id_save_key(machine, index),
          get_item_id_save_key(machine, index), get_metrics_id_save_key(machine, index),
          get_ftue_index_save_key(machine, index)}) {
        // Any one of the five keys is enough to count as found. The stored transform is not looked
        // at, so a pose without any of these keys is left in place.
        if (store->has_key(key, SaveKeyType::Other)) {
            store->delete_key(key, SaveKeyType::Other);
            found = true;
        }
    }
    if (found)
        store->delete_transform(get_save_key_base(machine, index));
    return found;
}

// ---- one item's save and load ----

void ItemCollectable::save_from_index(const std::string& machine, int index, bool save_transform) {
    auto* store = Store();
    if (!store || machine.empty())
        return;
    const std::string base = get_save_key_base(machine, index);
    // Without save_transform, a pose stored earlier at this index remains.
    if (save_transform)
        store->set_transform(base, transform());
    store->set_string(get_system_id_save_key(machine, index), SystemId());
    store->set_string(get_group_id_save_key(machine, index), GroupId());
    store->set_string(get_item_id_save_key(machine, index), ItemId());

    const std::string metrics_key = get_metrics_id_save_key(machine, index);
    // An unset id is written as the default, which MetricsId adopts on the way, and a differing id
    // is written as it is. An id equal to the default needs no entry, so a key left at this index
    // is deleted.
    if (!m_current_metrics_id || *m_current_metrics_id != m_metrics_id)
        store->set_string(metrics_key, MetricsId());
    else if (store->has_key(metrics_key, SaveKeyType::Other))
        store->delete_key(metrics_key, SaveKeyType::Other);

    const std::string ftue_key = get_ftue_index_save_key(machine, index);
    // A negative index means no sequence place. Deleting the old key keeps the next load from
    // picking up the place of an item saved here before.
    if (m_ftue_index >= 0)
        store->set_int(ftue_key, m_ftue_index);
    else if (store->has_key(ftue_key, SaveKeyType::Other))
        store->delete_key(ftue_key, SaveKeyType::Other);
}

void ItemCollectable::load_from_index(const std::string& machine, int index,
                                      bool handle_legacy_coin_transform) {
    auto* store = Store();
    if (!store || machine.empty())
        return;
    engine::Transform* own = transform();
    // Read before the stored transform is applied, since that may overwrite the scale.
    const engine::Vector3 template_scale = own->localScale();
    store->get_transform(get_save_key_base(machine, index), own);
    if (handle_legacy_coin_transform && SystemId() == "Coin") {
        // Coins saved by the old layout lay on their side: stand them up and keep the template size.
        own->set_localScale(template_scale);
        own->set_localRotation(own->localRotation() * engine::Quaternion::Euler(90, 0, 0));
    }
    const std::string metrics_key = get_metrics_id_save_key(machine, index);
    // Without a stored key the item keeps the metrics id it already has.
    if (store->has_key(metrics_key, SaveKeyType::Other))
        set_MetricsId(store->get_string(metrics_key, ""));
    // A missing key gives -1, the same value for which saving removes the key.
    m_ftue_index = store->get_int(get_ftue_index_save_key(machine, index), -1);
}
