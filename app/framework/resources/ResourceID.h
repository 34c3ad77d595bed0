/*
 * Holds a resource's number together with its preload count and backup texts, and lets it serve as
 * a key in hashed containers. Comparison and hashing look at the number alone, while copying goes
 * through copy().
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "app/framework/resources/AssetBundleType.h"

/// Integer id of a loadable resource; valid when greater than 0. Identity is the id alone.
class ResourceID {
public:
    ResourceID() = default;
    explicit ResourceID(int32_t id, int32_t preload_count = 0) : m_id(id), m_preload_count(preload_count) {}
    /// Copies id, preload count and backup texts; the bundle type stays Invalid.
    ResourceID(const ResourceID& other) { copy(other); }
    // Leaves the target's own bundle type as it was.
    ResourceID& operator=(const ResourceID& other) {
        copy(other);
        return *this;
    }
    void copy(const ResourceID& other);

    int32_t ID() const { return m_id; }
    int32_t PreloadCount() const { return m_preload_count; }
    ::AssetBundleType AssetBundleType() const { return m_asset_bundle_type; }
    const std::string& BackupRecoveryPath() const { return m_backup_recovery_path; }
    const std::string& BackupRecoveryExtension() const { return m_backup_recovery_extension; }
    bool IsValid() const { return m_id > 0; }

    // An id of 7 with preload count 0 equals an id of 7 with preload count 5.
    bool operator==(const ResourceID& other) const { return m_id == other.m_id; }
    bool Equals(const ResourceID& other) const { return m_id == other.m_id; }
    int32_t GetHashCode() const { return m_id; }

    ::AssetBundleType m_asset_bundle_type = ::AssetBundleType::Invalid;
    int32_t m_id = 0;
    int32_t m_preload_count = 0;
    std::string m_backup_recovery_path;
    std::string m_backup_recovery_extension;
};

template <>
struct std::hash<ResourceID> {
    // Must use only what operator== compares; otherwise equal ids could land in different buckets
    // and lookups would miss.
    size_t operator()(const ResourceID& id) const noexcept { return std::hash<int32_t>{}(id.ID()); }
};
