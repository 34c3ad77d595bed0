/*
 * Holds one hub per system type and sends each item to the hub named by its system id. Collecting,
 * guttering and discarding share one path and differ only in the hub function called and the event
 * raised. Creation takes the same lookup, so hubs must be registered before items are routed or
 * created.
 */
#include "machine/field/ItemCollector.h"

#include "machine/field/ItemCollectable.h"

bool ItemCollector::add_interface(SystemType type, std::unique_ptr<ItemInterface> item_interface) {
    if (!item_interface) {
        engine::Log::Error("ItemCollector: add_interface without a hub");
        return false;
    }
    // The first hub stays in force. The refused one was passed by value as a unique_ptr, so it is
    // destroyed and the caller must not keep using it.
    if (m_item_interfaces.count(type) != 0) {
        engine::Log::Error("ItemCollector: a hub for system type " + std::to_string(static_cast<int>(type)) +
                           " is already registered");
        return false;
    }
    m_item_interfaces.emplace(type, std::move(item_interface));
    return true;
}

ItemInterface* ItemCollector::get_item_interface(SystemType type) const {
    auto it = m_item_interfaces.find(type);
    return it == m_item_interfaces.end() ? nullptr : it->second.get();
}

ItemInterface* ItemCollector::get_item_interface(const std::string& system_id) const {
    if (system_id.empty())
        return nullptr;
    return get_item_interface(ItemInterface::get_system_type_from_id(system_id));
}

// Shared body of the three public calls; `handle` picks the hub function and `what` only names the
// call in the warning.
void ItemCollector::Route(ItemCollectable* item, HubEvent handle,
                          const engine::Event<ItemCollectable*>& announced, const char* what) {
    if (!item || !item->IsAlive()) {
        engine::Log::Warning(std::string("ItemCollector: ") + what + " without a live item");
        return;
    }
    ItemInterface* hub = get_item_interface(item->SystemId());
    // Without a hub nothing is announced either, so listeners hear only of items that a hub has
    // handled.
    if (!hub)
        return;
    // Delisting comes first, so the hub no longer lists the item while its system handles it.
    hub->delist_item(item);
    (hub->*handle)(item);
    announced.Raise(item);
}

void ItemCollector::collect_item(ItemCollectable* item) {
    Route(item, &ItemInterface::collect_item, on_item_collected_event, "collect_item");
}

void ItemCollector::gutter_item(ItemCollectable* item) {
    Route(item, &ItemInterface::gutter_item, on_item_guttered_event, "gutter_item");
}

void ItemCollector::discard_item(ItemCollectable* item) {
    Route(item, &ItemInterface::discard_item, on_item_discarded_event, "discard_item");
}

ItemCollectable* ItemCollector::create_item(const std::string& system, const std::string& group,
                                            const std::string& item, bool display_only) const {
    const ItemInterface* hub = get_item_interface(system);
    return hub ? hub->create_item(group, item, display_only) : nullptr;
}

ItemCollectable* ItemCollector::create_item_from_saved_data(const std::string& machine, int index,
                                                            bool handle_legacy_coin_transform) const {
    // The identity is read first because it decides which hub creates the item; the rest of the
    // saved state needs an existing item to be applied to.
    const auto id = ItemCollectable::get_item_collectable_id_from_save_key(machine, index);
    if (!id)
        return nullptr;
    ItemCollectable* item = create_item(*id, false);
    if (!item)
        return nullptr;
    item->load_from_index(machine, index, handle_legacy_coin_transform);
    return item;
}
