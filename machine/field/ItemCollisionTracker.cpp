/*
 * Keeps the items whose collider is inside a trigger volume, as handles in order of entry that can
 * turn null. Entering lists an item once and subscribes to its deletion event; leaving, deletion
 * and disabling each undo the listing and the subscription together, so the two stay paired.
 */
#include "machine/field/ItemCollisionTracker.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "machine/field/ItemCollectable.h"

std::vector<ItemCollectable*> ItemCollisionTracker::Items() const {
    std::vector<ItemCollectable*> items;
    for (const auto& handle : m_items)
        if (ItemCollectable* item = handle.get())
            items.push_back(item);
    return items;
}

void ItemCollisionTracker::OnTriggerEnter(engine::Collider* other) {
    if (!other)
        return;
    auto* item = other->gameObject()->GetComponent<ItemCollectable>();
    if (!item ||
        std::any_of(m_items.begin(), m_items.end(), [item](const auto& h) { return h.get() == item; }))
        return;
    m_items.emplace_back(item);
    item->on_delete_event.Add(this, &ItemCollisionTracker::on_item_deleted);
}

void ItemCollisionTracker::OnTriggerExit(engine::Collider* other) {
    if (other)
        Forget(other->gameObject()->GetComponent<ItemCollectable>());
}

void ItemCollisionTracker::Forget(ItemCollectable* item) {
    if (!item)
        return;
    // A deletion followed by an exit, or the reverse, finds no entry the second time and ends here
    // without touching the event again.
    auto it = std::find_if(m_items.begin(), m_items.end(), [item](const auto& h) { return h.get() == item; });
    if (it == m_items.end())
        return;
    m_items.erase(it);
    // One subscription per listed item: pooled items come back without stale listeners.
    item->on_delete_event.Remove(this, &ItemCollisionTracker::on_item_deleted);
}

void ItemCollisionTracker::OnDisable() {
    // Walks the copy from Items(), which holds live items only, so nothing is unsubscribed through
    // a null handle.
    for (ItemCollectable* item : Items())
        item->on_delete_event.Remove(this, &ItemCollisionTracker::on_item_deleted);
    m_items.clear();
}
