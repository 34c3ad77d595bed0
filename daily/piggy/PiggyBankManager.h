#pragma once
#include <stdexcept>
#include <string>
#include "app/modules/Module.h"

#include "app/host/Platform.h"
/// The piggy bank filled by guttered coins.
class PiggyBankManager : public Module<PiggyBankManager> {
    DECLARE_COMPONENT(PiggyBankManager)
public:
protected:
    void AttemptToInitialize() override {
        Platform* bridge = Platform::Instance();
        if (!bridge)
            throw std::logic_error("PiggyBankManager needs the host bridge");
        bridge->RegisterOnPurchaseListener(this, [](const std::string&) {});
    }
};
