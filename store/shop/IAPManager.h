#pragma once
#include <stdexcept>
#include <string>
#include "app/modules/Module.h"

#include "app/framework/time/TimeManager.h"
#include "app/host/Platform.h"
#include "engine/platform/DateTime.h"
/// The shop module: free coins every 12 hours and store purchases.
class IAPManager : public Module<IAPManager> {
    DECLARE_COMPONENT(IAPManager)
public:
    /// The end of the 12-hour free-coin countdown.
    engine::DateTime ExpiryDate() const { return m_expiry_date; }

protected:
    void AttemptToInitialize() override {
        TimeManager::OnGetNetworkTimeSuccessfully.Add(this, &IAPManager::OnNetworkTime);
        Platform* bridge = Platform::Instance();
        if (!bridge)
            throw std::logic_error("IAPManager needs the host bridge");
        bridge->RegisterOnPurchaseListener(this, [](const std::string&) {});
    }

private:
    void OnNetworkTime() {}
    engine::DateTime m_expiry_date;
};
