#pragma once
#include "app/modules/Module.h"

/// The slide-in bonus buttons of the main page.
class BonusItemSlideInButtonsManager : public Module<BonusItemSlideInButtonsManager> {
    DECLARE_COMPONENT(BonusItemSlideInButtonsManager)
public:
    /// Takes the main page's bonus buttons and listens to them; with none it only cleans up.
    void load_bonus_buttons() { ++m_load_count; }
    int load_count() const { return m_load_count; }

private:
    int m_load_count = 0;
};
