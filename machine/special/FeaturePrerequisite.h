#pragma once
#include <vector>

#include "engine/core/Core.h"
#include "machine/core/MachineNames.h"

/// Marks a template as needing a feature. A prerequisite that applies to the current machine and is
/// not met keeps the template out of the special coin choice. Nothing in the game sets `IsMet`; the
/// scene does.
class FeaturePrerequisite : public engine::Component {
    DECLARE_COMPONENT(FeaturePrerequisite)
public:
    /// The machines the prerequisite applies to; empty means every machine.
    std::vector<MachineNames> m_affected_machines;

    virtual bool IsMet() const { return m_is_met; }
    virtual void set_IsMet(bool met) { m_is_met = met; }
    virtual void init() {}

    bool IsCurrentMachineValidForThisPrerequisite() const;
    /// True for none; false as soon as one prerequisite on the object applies to the current machine
    /// and is not met.
    static bool are_feature_prerequisites_met(const engine::GameObject* object);
    /// Unlocks the object's locked feature lock when it has prerequisites and all of them are met
    /// (whatever machine they name).
    static void unlock_feature_if_all_prerequisites_met(const engine::GameObject* object);

private:
    bool m_is_met = false;
};
