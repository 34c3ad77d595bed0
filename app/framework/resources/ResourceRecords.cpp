/*
 * Fetches the catalogue from the registry once, indexes its rows by id and answers look-ups. Paths
 * come from the index, so they need init() first, while extensions are read by scanning the rows.
 */
#include "app/framework/resources/ResourceRecords.h"

#include "app/framework/resources/ResourceRegistry.h"
#include "engine/core/Log.h"

ResourceRecords* ResourceRecords::Instance() {
    if (!s_instance) {
        // The shared pointer keeps the catalogue alive even if the registry is cleared; a failed
        // look-up stores nothing, so a later registration is still found.
        s_instance = ResourceRegistry::FindRecords(ASSET_FILE_NAME);
        if (!s_instance) {
            engine::Log::Error("ResourceRecords.asset does not exists!");
            return nullptr;
        }
        s_instance->init();
    }
    return s_instance.get();
}

void ResourceRecords::init() {
    m_resource_dictionary.clear();
    for (const ResourceMetaData& row : m_resources)
        m_resource_dictionary[row.ID()] = row.Path();
}

std::optional<std::string> ResourceRecords::get_path(int32_t id) const {
    auto it = m_resource_dictionary.find(id);
    if (it == m_resource_dictionary.end())
        return std::nullopt;
    return it->second;
}

std::optional<std::string> ResourceRecords::get_extension(int32_t id) const {
    for (const ResourceMetaData& row : m_resources)
        if (row.ID() == id)
            return row.FileExtension();
    return std::nullopt;
}
