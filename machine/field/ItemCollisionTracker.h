#pragma once
#include <vector>

#include "engine/core/Core.h"

class ItemCollectable;

/// A trigger volume that keeps a live list of the items inside it.
class ItemCollisionTracker : public engine::Component {
    DECLARE_COMPONENT(ItemCollisionTracker)
public:
    /// The items inside the volume now, in order of entry.
    std::vector<ItemCollectable*> Items() const;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnDisable() override;

private:
    void on_item_deleted(ItemCollectable* item) { Forget(item); }
    void Forget(ItemCollectable* item);

    std::vector<engine::Handle<ItemCollectable>> m_items;
};
