#pragma once
#include <map>
#include <memory>
#include <string>

#include "app/modules/MSingletonNormal.h"
#include "engine/core/Event.h"
#include "machine/field/ItemCollectableID.h"
#include "machine/field/ItemInterface.h"
#include "machine/field/SystemType.h"

class ItemCollectable;

/// Routes items that leave the field to the hub of their item system (found by the item's system
/// text), and creates items through the hubs' create functions.
class ItemCollector {
public:
    static ItemCollector* Instance() { return MSingletonNormal<ItemCollector>::Instance(); }

    /// Registers the hub of a system type; a second hub for a type is refused (logged, false).
    bool add_interface(SystemType type, std::unique_ptr<ItemInterface> item_interface);
    /// The hub of a system text; none for an empty or unknown text or a system without a hub.
    ItemInterface* get_item_interface(const std::string& system_id) const;
    ItemInterface* get_item_interface(SystemType type) const;
    std::size_t interface_count() const { return m_item_interfaces.size(); }

    /// Each: the hub delists the item, its system handles it, then the collector's own event is raised.
    /// An item without a hub stays where it is.
    void collect_item(ItemCollectable* item);
    void gutter_item(ItemCollectable* item);
    void discard_item(ItemCollectable* item);

    ItemCollectable* create_item(const std::string& system, const std::string& group, const std::string& item,
                                 bool display_only) const;
    ItemCollectable* create_item(const ItemCollectableID& id, bool display_only) const {
        return create_item(id.SystemID, id.GroupID, id.ItemID, display_only);
    }
    /// Creates the item saved at an index of a machine's field and applies its saved state; none when
    /// the index holds no identity or its system creates nothing.
    ItemCollectable* create_item_from_saved_data(const std::string& machine, int index,
                                                 bool handle_legacy_coin_transform) const;

    engine::Event<ItemCollectable*> on_item_collected_event;
    engine::Event<ItemCollectable*> on_item_guttered_event;
    engine::Event<ItemCollectable*> on_item_discarded_event;

private:
    using HubEvent = void (ItemInterface::*)(ItemCollectable*) const;
    void Route(ItemCollectable* item, HubEvent handle, const engine::Event<ItemCollectable*>& announced,
               const char* what);

    std::map<SystemType, std::unique_ptr<ItemInterface>> m_item_interfaces;
};
