#include "daily/regen/WelcomeBackDialog.h"

void WelcomeBackDialog::Show(int regenAmount) {
    m_regen_amount = regenAmount;
    ShowInternal(nullptr);
    on_welcome_back_displayed_event.Raise("Welcomback", ActiveItem::Invalid);
}
