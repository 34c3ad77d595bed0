#pragma once
#include <string>

#include "app/modules/Module.h"

class ItemCollectable;

/// The coin system: handles collected, guttered and discarded coins.
class CoinManager : public Module<CoinManager> {
    DECLARE_COMPONENT(CoinManager)
public:
    void collect_item(ItemCollectable*) {}
    void gutter_item(ItemCollectable*) {}
    void discard_item(ItemCollectable*) {}
    ItemCollectable* create_item(const std::string&, const std::string&, bool) { return nullptr; }
};
