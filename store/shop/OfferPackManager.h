#pragma once
#include "app/modules/Module.h"

/// Offer packs.
class OfferPackManager : public Module<OfferPackManager> {
    DECLARE_COMPONENT(OfferPackManager)
public:
protected:
    void AttemptToInitialize() override {}
};
