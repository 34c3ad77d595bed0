#pragma once
#include "app/modules/Module.h"
#include "app/startup/AppMain.h"
/// The coin tower.
class CoinTowerCreator : public Module<CoinTowerCreator> {
    DECLARE_COMPONENT(CoinTowerCreator)
public:
protected:
    void AttemptToInitialize() override {
        AppMain::on_before_save_event.Add(this, &CoinTowerCreator::OnBeforeSave);
    }

private:
    void OnBeforeSave() {}
};
