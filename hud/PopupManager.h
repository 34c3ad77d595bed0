/*
 * A module with no state of its own, whose initialisation hooks do nothing.
 */
#pragma once
#include "app/Module.h"

/// Machine popup banners.
class PopupManager : public Module<PopupManager> {
    DECLARE_COMPONENT(PopupManager)
public:
    void init() {}

protected:
    void AttemptToInitialize() override {}
};
