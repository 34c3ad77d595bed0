/*
 * Subscribes the module to the platform's reward-granted event at initialization; the handler's
 * body is empty, so a grant changes nothing here.
 */
#pragma once
#include "app/Module.h"
#include "app/Platform.h"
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
