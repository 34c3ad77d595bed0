/*
 * Looks up a configured row to build a chest from an id, and finds a display template among those
 * held by the live manager.
 */
#include "rewards/chests/ChestManager.h"

#include "data/config/DataManager.h"
#include "engine/core/Log.h"
#include "rewards/chests/ChestDisplay.h"

std::shared_ptr<Chest> ChestManager::GenerateChest(const std::string& chestId, const std::string& parentId) {
    RowPtr<ChestData> data = DataManager::GetChestDataByID(chestId);
    if (!data) {
        engine::Log::Error("couldn't find chest data, id: " + chestId);
        return nullptr;
    }
    return std::make_shared<Chest>(std::move(data), parentId);
}

ChestDisplay* ChestManager::GetChestDisplayTemplateByID(int displayId) {
    ChestManager* self = Instance();
    if (!self)
        return nullptr;
    // A handle whose template no longer exists yields null and is skipped, so the search goes on.
    for (const auto& handle : self->chestDisplayTemplates)
        if (ChestDisplay* display = handle.get(); display && display->ID() == displayId)
            return display;
    return nullptr;
}
