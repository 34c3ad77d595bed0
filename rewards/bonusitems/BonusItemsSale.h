/*
 * Subscribes the sale module to the application-resume event at initialization; the handler's body
 * is empty, so a resume changes nothing here.
 */
#pragma once
#include "app/modules/Module.h"
#include "app/startup/SessionManager.h"
/// The dated sale of the premium items.
class BonusItemsSale : public Module<BonusItemsSale> {
    DECLARE_COMPONENT(BonusItemsSale)
public:
protected:
    void AttemptToInitialize() override {
        SessionManager::OnApplicationResumeEvent().Add(this, &BonusItemsSale::OnResume);
    }

private:
    void OnResume(bool) {}
};
