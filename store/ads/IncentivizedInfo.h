#pragma once
#include "app/host/Platform.h"
#include "app/modules/Module.h"
/// Rewarded-video placements and their counters.
class IncentivizedInfo : public Module<IncentivizedInfo> {
    DECLARE_COMPONENT(IncentivizedInfo)
public:
protected:
    void AttemptToInitialize() override {
        Platform::OnRewardGrantedEvent.Add(this, &IncentivizedInfo::OnRewardGranted);
    }

private:
    void OnRewardGranted() {}
};
