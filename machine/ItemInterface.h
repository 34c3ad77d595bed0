#pragma once
#include <functional>
#include <string>

#include "engine/core/Event.h"

class ItemCollectable;

/// The hub of one item system: what happens to its collected, guttered and discarded items, how it
/// creates them, and who hears that one leaves the field.
class ItemInterface {
public:
    using CreateFunction =
        std::function<ItemCollectable*(const std::string& group, const std::string& item, bool display_only)>;

    engine::Event<ItemCollectable*> on_item_collected_event;
    engine::Event<ItemCollectable*> on_item_guttered_event;
    engine::Event<ItemCollectable*> on_item_discarded_event;
    engine::Event<ItemCollectable*> on_item_delisted_event;
    CreateFunction create_function;
};
