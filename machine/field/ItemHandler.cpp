/*
 * Moves items announced by the collection and gutter detectors into two queues, then drains both
 * into the item collector. The listeners that init installs do nothing but enqueue; process_queues
 * hands the items over later, collections first. The queues hold handles, so an item destroyed
 * while it waits is skipped at the drain.
 */
#include "machine/field/ItemHandler.h"

#include <algorithm>
#include <vector>

#include "machine/field/DetectorCollection.h"
#include "machine/field/DetectorGutter.h"
#include "machine/field/ItemCollectable.h"
#include "machine/field/ItemCollector.h"

void ItemHandler::init() {
    if (m_is_initialized)
        return;
    // The listeners hold a weak pointer instead of this: the events are static and can outlive the
    // handler, and a failed lock makes a late event do nothing.
    std::weak_ptr<ItemHandler*> self = m_self;
    m_collection_key = DetectorCollection::on_collection_event.Add([self](ItemCollectable* item) {
        if (auto handler = self.lock())
            (*handler)->on_collection(item);
    });
    m_gutter_key = DetectorGutter::on_gutter_event.Add([self](ItemCollectable* item) {
        if (auto handler = self.lock())
            (*handler)->on_gutter(item);
    });
    m_is_initialized = true;
}

void ItemHandler::unsubscribe() {
    if (!m_is_initialized)
        return;
    DetectorCollection::on_collection_event.Remove(m_collection_key);
    DetectorGutter::on_gutter_event.Remove(m_gutter_key);
    // The queues are left as they are, so items already queued can still be drained.
    m_is_initialized = false;
}

bool ItemHandler::Contains(const Queue& queue, const ItemCollectable* item) {
    return item && std::any_of(queue.begin(), queue.end(),
                               [item](const auto& queued) { return queued.get() == item; });
}

void ItemHandler::Enqueue(Queue& queue, ItemCollectable* item) {
    if (item && !Contains(queue, item))
        queue.emplace_back(item);
}

ItemCollectable* ItemHandler::TakeNextLive(Queue& queue) {
    while (!queue.empty()) {
        ItemCollectable* item = queue.front().get();
        queue.pop_front();
        // Destroyed (or about to be at the end of the frame) or pooled (inactive): the item left the
        // field after it was queued.
        if (item && item->IsAlive() && item->gameObject()->IsAlive() &&
            item->gameObject()->activeInHierarchy())
            return item;
    }
    return nullptr;
}

void ItemHandler::process_queues() {
    ++m_process_count;
    ItemCollector* collector = ItemCollector::Instance();
    std::vector<engine::Handle<ItemCollectable>> collected;
    // The queue is tested afresh each time, so an item queued while collect_item runs is still
    // taken in this drain.
    while (ItemCollectable* item = TakeNextLive(m_collection_queue)) {
        collected.emplace_back(item);
        collector->collect_item(item);
    }
    while (ItemCollectable* item = TakeNextLive(m_gutter_queue)) {
        // An item queued in both queues that is still active after collecting would pass
        // TakeNextLive again; this list is what keeps it from being guttered too.
        const bool already_collected = std::any_of(collected.begin(), collected.end(),
                                                   [item](const auto& c) { return c.get() == item; });
        if (!already_collected)
            collector->gutter_item(item);
    }
}
