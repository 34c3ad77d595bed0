#pragma once
#include <cstdint>
#include <functional>
#include <string>

/// The identity of a kind of field item: its item system, its group within the system and its item
/// within the group. An absent text and an empty text are the same value here.
class ItemCollectableID {
public:
    ItemCollectableID() = default;
    ItemCollectableID(std::string system_id, std::string group_id, std::string item_id)
        : SystemID(std::move(system_id)), GroupID(std::move(group_id)), ItemID(std::move(item_id)) {}

    std::string SystemID;
    std::string GroupID;
    std::string ItemID;

    bool IsEmpty() const { return SystemID.empty() && GroupID.empty() && ItemID.empty(); }
    /// Product of the three text hashes, wrapping in 32 bits; an empty text counts as 1.
    std::int32_t GetHashCode() const;
    /// "System.Group.Item".
    std::string ToString() const { return SystemID + "." + GroupID + "." + ItemID; }

    friend bool operator==(const ItemCollectableID& a, const ItemCollectableID& b) {
        return a.SystemID == b.SystemID && a.GroupID == b.GroupID && a.ItemID == b.ItemID;
    }
    friend bool operator!=(const ItemCollectableID& a, const ItemCollectableID& b) { return !(a == b); }
};

template <>
struct std::hash<ItemCollectableID> {
    std::size_t operator()(const ItemCollectableID& id) const noexcept {
        return static_cast<std::uint32_t>(id.GetHashCode());
    }
};
