#pragma once
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "machine/field/SystemType.h"

class ItemCollectable;

/// The hub of one item system: the events through which its manager handles collected, guttered and
/// discarded items, the event through which the field storage drops an item that leaves, and the
/// system's create function.
class ItemInterface {
public:
    using SystemType = ::SystemType;
    using ItemCreateDelegate =
        std::function<ItemCollectable*(const std::string& group, const std::string& item, bool display_only)>;

    /// The type of a system text; Default for an empty or unknown text.
    static SystemType get_system_type_from_id(const std::string& system_id);

    void collect_item(ItemCollectable* item) const { RaiseIfHeard(on_item_collected_event, item); }
    void gutter_item(ItemCollectable* item) const { RaiseIfHeard(on_item_guttered_event, item); }
    void discard_item(ItemCollectable* item) const { RaiseIfHeard(on_item_discarded_event, item); }
    void delist_item(ItemCollectable* item) const { RaiseIfHeard(on_item_delist_event, item); }
    /// The create function's item; none when the system has no create function.
    ItemCollectable* create_item(const std::string& group, const std::string& item, bool display_only) const;

    engine::Event<ItemCollectable*> on_item_collected_event;
    engine::Event<ItemCollectable*> on_item_guttered_event;
    engine::Event<ItemCollectable*> on_item_discarded_event;
    engine::Event<ItemCollectable*> on_item_delist_event;
    ItemCreateDelegate on_item_created_event;

private:
    static void RaiseIfHeard(const engine::Event<ItemCollectable*>& event, ItemCollectable* item) {
        if (!event.empty())
            event.Raise(item);
    }
};
