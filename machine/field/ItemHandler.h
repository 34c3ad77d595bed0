#pragma once
#include <deque>
#include <memory>

#include "app/modules/MSingletonNormal.h"
#include "engine/core/Core.h"

class ItemCollectable;

/// Queues the items the detectors announce during the physics step (each item once per queue) and
/// hands them to the item collector once per frame: every queued collection, then every queued gutter.
class ItemHandler {
public:
    static constexpr int DEBUG_DELAYED_OBJECT_COLLECT_PER_FRAME = 5;

    static ItemHandler* Instance() { return MSingletonNormal<ItemHandler>::Instance(); }
    ItemHandler() = default;
    ItemHandler(const ItemHandler&) = delete;
    ItemHandler& operator=(const ItemHandler&) = delete;
    /// Leaves the detectors' static events alone (at exit they may be gone already); the listeners
    /// it left there find the handler gone and do nothing.
    ~ItemHandler() = default;

    /// Listens to the front-edge and gutter detectors; a second call changes nothing.
    void init();
    void unsubscribe();
    bool is_initialized() const { return m_is_initialized; }

    /// The frame drain. Items destroyed or taken off the field since they were queued are skipped, and
    /// an item collected in this drain is not guttered as well.
    void process_queues();
    int process_count() const { return m_process_count; }

    bool IsInCollectionQueue(const ItemCollectable* item) const { return Contains(m_collection_queue, item); }
    bool IsInGutterQueue(const ItemCollectable* item) const { return Contains(m_gutter_queue, item); }

private:
    using Queue = std::deque<engine::Handle<ItemCollectable>>;
    static bool Contains(const Queue& queue, const ItemCollectable* item);
    static void Enqueue(Queue& queue, ItemCollectable* item);
    /// The oldest queued item that is still live and on the field; none when the queue runs out.
    static ItemCollectable* TakeNextLive(Queue& queue);
    void on_collection(ItemCollectable* item) { Enqueue(m_collection_queue, item); }
    void on_gutter(ItemCollectable* item) { Enqueue(m_gutter_queue, item); }

    Queue m_collection_queue;
    Queue m_gutter_queue;
    engine::ListenerKey m_collection_key;
    engine::ListenerKey m_gutter_key;
    /// Watched by the listeners in the static events: they call the handler only while it exists.
    std::shared_ptr<ItemHandler*> m_self = std::make_shared<ItemHandler*>(this);
    bool m_is_initialized = false;
    int m_process_count = 0;
};
