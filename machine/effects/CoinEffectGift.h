#pragma once
#include "app/modules/Module.h"
#include "app/startup/AppMain.h"
/// The gift effect.
class CoinEffectGift : public Module<CoinEffectGift> {
    DECLARE_COMPONENT(CoinEffectGift)
public:
protected:
    void AttemptToInitialize() override {
        AppMain::on_before_save_event.Add(this, &CoinEffectGift::OnBeforeSave);
    }

private:
    void OnBeforeSave() {}
};
