/*
 * Copies an id's fields except the bundle type, which the target keeps.
 */
#include "app/framework/resources/ResourceID.h"

void ResourceID::copy(const ResourceID& other) {
    m_id = other.m_id;
    m_preload_count = other.m_preload_count;
    m_backup_recovery_path = other.m_backup_recovery_path;
    m_backup_recovery_extension = other.m_backup_recovery_extension;
}
