/*
 * A trigger component that turns its activation into one popup request, with the name, place,
 * queue flag and child template taken from its template data.
 */
#pragma once
#include <string>

#include "hud/page/PopupManager.h"
#include "machine/activators/Active.h"

/// Requests a machine popup banner in the machine's style.
class ActivePopup : public Active {
    DECLARE_COMPONENT(ActivePopup)
public:
    static constexpr const char* kStyle = "OriginalMachine";

    std::string m_popup_name;
    PopupManager::PopupLocations m_spawn_location = PopupManager::PopupLocations::Center;
    bool m_override_queue = true;
    engine::Handle<engine::GameObject> childTemplate;

    void activate() override;
};
