/*
 * Converts between a live item and a plain snapshot used in fixed board layouts. The snapshot
 * leaves out scale, metrics id and sequence place, so a recreated item gets these from its
 * creation.
 */
#include "machine/field/ItemCollectableSaveData.h"

#include "machine/field/ItemCollectable.h"
#include "machine/field/ItemCollector.h"

ItemCollectableSaveData ItemCollectableSaveData::FromItem(ItemCollectable& item) {
    engine::Transform* transform = item.transform();
    return ItemCollectableSaveData(item.SystemId(), item.GroupId(), item.ItemId(), transform->position(),
                                   transform->eulerAngles());
}

ItemCollectable* ItemCollectableSaveData::item() const {
    ItemCollectable* made = ItemCollector::Instance()->create_item(m_system_id, m_group_id, m_item_id, false);
    if (!made)
        return nullptr;
    engine::Transform* transform = made->transform();
    transform->SetPositionAndRotation(m_position, engine::Quaternion::Euler(m_rotation));
    // The snapshot holds no scale, so whatever scale the created item came with is replaced by
    // one.
    transform->set_localScale(engine::Vector3::one());
    return made;
}

std::string ItemCollectableSaveData::ToString() const {
    return m_system_id + "." + m_group_id + "." + m_item_id;
}
