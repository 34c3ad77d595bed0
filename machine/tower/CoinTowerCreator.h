#pragma once
#include <functional>

#include "app/modules/Module.h"
#include "app/startup/AppMain.h"

/// The coin tower.
class CoinTowerCreator : public Module<CoinTowerCreator> {
    DECLARE_COMPONENT(CoinTowerCreator)
public:
    bool CurrentHasCoinTower() const { return false; }
    /// Requests a tower; false when it cannot be built.
    bool DisplayCoinTower(std::function<void()> = nullptr) { return false; }

protected:
    void AttemptToInitialize() override {
        AppMain::on_before_save_event.Add(this, &CoinTowerCreator::OnBeforeSave);
    }

private:
    void OnBeforeSave() {}
};
