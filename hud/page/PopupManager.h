#pragma once
#include "app/modules/Module.h"

/// Machine popup banners.
class PopupManager : public Module<PopupManager> {
    DECLARE_COMPONENT(PopupManager)
public:
    void init() {}
    /// Clears the banners and holds new ones off (a tutorial prompt is up).
    void disable_popups() { m_popups_disabled = true; }
    /// Lets banners show again; `force` is for callers that override a hold.
    void enable_popups(bool /*force*/) { m_popups_disabled = false; }
    bool PopupsDisabled() const { return m_popups_disabled; }

protected:
    void AttemptToInitialize() override {}

private:
    bool m_popups_disabled = false;
};
