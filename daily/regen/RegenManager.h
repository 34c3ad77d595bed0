#pragma once
#include "app/modules/Module.h"
#include "app/startup/SessionManager.h"
#include "engine/platform/DateTime.h"
/// Coin regeneration while playing and while away.
class RegenManager : public Module<RegenManager> {
    DECLARE_COMPONENT(RegenManager)
public:
    /// Coins still to regenerate before the limit.
    int CoinsToMaxRegen() const { return 0; }
    /// When offline regeneration would reach the limit.
    engine::DateTime time_to_max_regen_offline() const { return engine::DateTime::Now(); }
    /// Gives the coins earned while away and returns them.
    int handle_offline_item_regen() { return 0; }

protected:
    void AttemptToInitialize() override {
        SessionManager::OnApplicationResumeEvent().Add(this, &RegenManager::OnResume);
    }

private:
    void OnResume(bool) {}
};
