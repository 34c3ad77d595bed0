/*
 * Subscribes a private handler to the application's before-save event when the module initialises,
 * with itself as the listener.
 */
#pragma once
#include "app/AppMain.h"
#include "app/Module.h"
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
