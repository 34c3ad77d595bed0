#pragma once
#include "app/modules/Module.h"
#include "app/startup/GameShell.h"
/// Queued prize-line spawns.
class PrizelineSpawnEffect : public Module<PrizelineSpawnEffect> {
    DECLARE_COMPONENT(PrizelineSpawnEffect)
public:
protected:
    void AttemptToInitialize() override {
        GameShell::on_before_save_event.Add(this, &PrizelineSpawnEffect::OnBeforeSave);
    }

private:
    void OnBeforeSave() {}
};
