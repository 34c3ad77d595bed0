#pragma once
#include "app/Module.h"
#include "data/UpgradeType.h"

/// XP, levels, VIP levels and the upgrade values.
class Progression : public Module<Progression> {
    DECLARE_COMPONENT(Progression)
public:
    static int CurrentLevel() { return s_current_level; }
    static void set_CurrentLevel(int level) { s_current_level = level; }
    static int CurrentVipLevel() { return s_current_vip_level; }
    /// Writes the progression into the save record.
    void save() {}
    float GetUpgradePropertyByType(UpgradeType) const { return 0.0f; }
    static void ResetStatics() {
        s_current_level = 1;
        s_current_vip_level = 0;
    }

private:
    static inline int s_current_level = 1;
    static inline int s_current_vip_level = 0;
};
