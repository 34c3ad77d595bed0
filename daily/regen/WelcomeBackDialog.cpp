#include "daily/regen/WelcomeBackDialog.h"

#include "machine/core/ServiceLocator.h"
#include "prizes/lines/PrizelineSpawnEffect.h"

void WelcomeBackDialog::Show(int regenAmount) {
    m_regen_amount = regenAmount;
    ShowInternal(nullptr);
    on_welcome_back_displayed_event.Raise("Welcomback", ActiveItem::Invalid);
}

void WelcomeBackDialog::GUIHideComplete() {
    const bool was_hiding = IsHiding();
    GUIPopup::GUIHideComplete();
    if (!was_hiding)
        return;
    if (SequenceCommandInvoker* invoker = ServiceLocator::SequenceCommandInvoker())
        invoker->LoadPendingCommand();
    if (PrizelineSpawnEffect* drops = PrizelineSpawnEffect::Instance())
        drops->on_welcome_back_dimissed_listener();
}
