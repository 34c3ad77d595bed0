#pragma once
#include "app/Module.h"
#include <string>

#include "app/Platform.h"
/// The piggy bank filled by guttered coins.
class PiggyBankManager : public Module<PiggyBankManager> {
    DECLARE_COMPONENT(PiggyBankManager)
public:

protected:
    void AttemptToInitialize() override {
        Platform::Instance()->RegisterOnPurchaseListener([](const std::string&) {});
    }

};
