#pragma once
#include <string>
#include "app/Module.h"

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
