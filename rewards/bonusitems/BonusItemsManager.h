#pragma once
#include "app/modules/Module.h"

/// The premium items among its children.
class BonusItemsManager : public Module<BonusItemsManager> {
    DECLARE_COMPONENT(BonusItemsManager)
public:
protected:
    void AttemptToInitialize() override {}
};
