#pragma once
#include "engine/core/Core.h"
#include "machine/field/ItemCollectable.h"

/// Marks an extra collider of an item: the detectors find the item through it.
class ItemColliderTag : public engine::Component {
    DECLARE_COMPONENT(ItemColliderTag)
public:
    engine::Handle<ItemCollectable> associateItem;

    /// The item on `object` itself, else the item its tag names; none for neither.
    static ItemCollectable* FindItem(const engine::GameObject* object) {
        if (!object)
            return nullptr;
        if (auto* item = object->GetComponent<ItemCollectable>())
            return item;
        const auto* tag = object->GetComponent<ItemColliderTag>();
        return tag ? tag->associateItem.get() : nullptr;
    }
};
