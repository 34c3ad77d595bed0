/*
 * Forwards the template's settings to the popup manager; without a manager, activation does
 * nothing.
 */
#include "machine/activators/ActivePopup.h"

void ActivePopup::activate() {
    if (PopupManager* popups = PopupManager::Instance())
        popups->request_popup(m_override_queue, m_spawn_location, m_popup_name, kStyle, childTemplate.get(),
                              0);
}
