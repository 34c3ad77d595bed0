#pragma once
#include <cstddef>
#include <vector>

namespace engine {

/// A list of live items in the order they joined, where joining and leaving cost the same however long
/// the list is: each item keeps its place in the list (`Slot` reads and writes it), a leaving item
/// leaves a null entry behind, and the nulls are squeezed out once they are more than half the list
/// (which keeps the order and tells every item its new place). Walkers skip null entries.
template <class T, std::size_t& (*Slot)(T&)>
class SlotRegistry {
public:
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

    void Add(T* item) {
        Slot(*item) = m_items.size();
        m_items.push_back(item);
    }
    /// Takes `item` out; an item that is not in the list is ignored.
    void Remove(T* item) {
        std::size_t& slot = Slot(*item);
        if (slot >= m_items.size() || m_items[slot] != item)
            return;
        m_items[slot] = nullptr;
        slot = kNoSlot;
        if (++m_dead > kCompactAfter && m_dead * 2 > m_items.size())
            Compact();
    }
    /// The items in the order they joined, with null entries where items left.
    const std::vector<T*>& items() const { return m_items; }
    std::size_t live_count() const { return m_items.size() - m_dead; }

private:
    // Short lists keep their nulls: squeezing them would cost more than walking past them.
    static constexpr std::size_t kCompactAfter = 64;

    void Compact() {
        std::size_t kept = 0;
        for (T* item : m_items)
            if (item) {
                Slot(*item) = kept;
                m_items[kept++] = item;
            }
        m_items.resize(kept);
        m_dead = 0;
    }

    std::vector<T*> m_items;
    std::size_t m_dead = 0;
};

}  // namespace engine
