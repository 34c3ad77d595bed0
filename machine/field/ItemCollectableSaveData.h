#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"

class ItemCollectable;

/// One item of a fixed board layout: its identity triple, world position and Euler angles (degrees).
class ItemCollectableSaveData {
public:
    ItemCollectableSaveData() = default;
    ItemCollectableSaveData(std::string system_id, std::string group_id, std::string item_id,
                            const engine::Vector3& position, const engine::Vector3& rotation)
        : m_position(position),
          m_rotation(rotation),
          m_system_id(std::move(system_id)),
          m_group_id(std::move(group_id)),
          m_item_id(std::move(item_id)) {}
    /// A snapshot of a live item: its ids, world position and world Euler angles.
    static ItemCollectableSaveData FromItem(ItemCollectable& item);

    /// Creates the item through its system (in play, not for display), placed at the stored pose with
    /// local scale one; none when its system creates nothing.
    ItemCollectable* item() const;
    /// system + "." + group + "." + item.
    std::string ToString() const;

    engine::Vector3 m_position;
    engine::Vector3 m_rotation;
    std::string m_system_id;
    std::string m_group_id;
    std::string m_item_id;
};

/// One board layout: the snapshots of its items, in the order they are laid out.
class ItemCollectableSaveDataCollection {
public:
    std::vector<ItemCollectableSaveData> m_collectable_save_data;
    const std::vector<ItemCollectableSaveData>& CollectableSaveData() const {
        return m_collectable_save_data;
    }
};
