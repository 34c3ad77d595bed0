/*
 * Puts its own member function on the application's before-save event as part of module
 * initialisation, not on construction.
 */
#pragma once
#include "app/AppMain.h"
#include "app/Module.h"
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
