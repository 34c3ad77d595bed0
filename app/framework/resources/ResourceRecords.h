#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/framework/resources/ResourceID.h"

/// The catalogue mapping resource ids to resource paths and file extensions, loaded from the
/// resources under "ResourceRecords".
class ResourceRecords {
public:
    static constexpr const char* ASSET_FILE_NAME = "ResourceRecords";

    class ResourceMetaData {
    public:
        ResourceMetaData(int32_t id, std::string path, std::string file_extension)
            : m_path(std::move(path)), m_file_extension(std::move(file_extension)), m_id(id) {}
        int32_t ID() const { return m_id; }
        void set_ID(int32_t id) { m_id = id; }
        const std::string& Path() const { return m_path; }
        void set_Path(std::string path) { m_path = std::move(path); }
        const std::string& FileExtension() const { return m_file_extension; }
        void set_FileExtension(std::string extension) { m_file_extension = std::move(extension); }

    private:
        std::string m_path;
        std::string m_file_extension;
        int32_t m_id;
    };

    explicit ResourceRecords(std::vector<ResourceMetaData> rows = {}) : m_resources(std::move(rows)) {}

    /// The catalogue, loaded on first request; logs "ResourceRecords.asset does not exists!" on every
    /// request while none is registered.
    static ResourceRecords* Instance();
    /// Forgets the loaded catalogue so the next request loads it again.
    static void ResetInstance() { s_instance.reset(); }

    /// Builds the id-to-path map; of several rows with one id the last wins.
    void init();
    std::optional<std::string> get_path(const ResourceID& id) const { return get_path(id.ID()); }
    std::optional<std::string> get_path(int32_t id) const;
    /// The extension of the first row with the id.
    std::optional<std::string> get_extension(int32_t id) const;

    const std::vector<ResourceMetaData>& resources() const { return m_resources; }

private:
    std::vector<ResourceMetaData> m_resources;
    std::unordered_map<int32_t, std::string> m_resource_dictionary;

    static inline std::shared_ptr<ResourceRecords> s_instance;
};
