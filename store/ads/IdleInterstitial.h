#pragma once
#include "engine/core/Core.h"

/// Shows an interstitial after idle time; the host bridge turns it off while a video plays.
class IdleInterstitial : public engine::Component {
    DECLARE_COMPONENT(IdleInterstitial)
public:
    virtual void disable() { Enabled = false; }
    virtual void enable() { Enabled = true; }
    bool Enabled = true;
};
