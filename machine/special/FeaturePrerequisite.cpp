/*
 * Prerequisites on an object are checked in two ways: the query skips those for other machines,
 * while unlocking demands every one of them. Neither stores a result; unlocking acts through the
 * object's FeatureLock.
 */
#include "machine/special/FeaturePrerequisite.h"

#include <algorithm>

#include "machine/core/MachineManager.h"
#include "machine/special/FeatureLock.h"

bool FeaturePrerequisite::IsCurrentMachineValidForThisPrerequisite() const {
    if (m_affected_machines.empty())
        return true;
    const MachineNames current = MachineManager::CurrentMachineNameEnum();
    return std::find(m_affected_machines.begin(), m_affected_machines.end(), current) !=
           m_affected_machines.end();
}

bool FeaturePrerequisite::are_feature_prerequisites_met(const engine::GameObject* object) {
    if (!object)
        return true;
    // An object without prerequisites falls through the loop and counts as met.
    for (const FeaturePrerequisite* prerequisite : object->GetComponents<FeaturePrerequisite>())
        if (prerequisite->IsCurrentMachineValidForThisPrerequisite() && !prerequisite->IsMet())
            return false;
    return true;
}

void FeaturePrerequisite::unlock_feature_if_all_prerequisites_met(const engine::GameObject* object) {
    if (!object)
        return;
    FeatureLock* lock = FeatureLock::get_feature_lock(object);
    const auto prerequisites = object->GetComponents<FeaturePrerequisite>();
    // Without the empty test, an object with no prerequisites would pass the loop below and be
    // unlocked.
    if (!lock || !lock->IsLocked() || prerequisites.empty())
        return;
    for (const FeaturePrerequisite* prerequisite : prerequisites)
        if (!prerequisite->IsMet())
            return;
    // The setter also raises the lock's change event.
    lock->set_IsLocked(false);
}
