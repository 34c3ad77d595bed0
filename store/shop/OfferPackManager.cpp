/*
 * Fills in the manager of the offer packs: initialisation runs over the pack list, the static
 * getters give null while there is no manager, and a pack is shown by handing it to the scene's
 * offer dialog.
 */
#include "store/shop/OfferPackManager.h"

#include "app/gui/GUIManager.h"
#include "store/shop/OfferPackDialog.h"

void OfferPackManager::AttemptToInitialize() {
    for (const auto& pack : packs)
        if (OfferPack* p = pack.get())
            p->Init();
}

NormalPack* OfferPackManager::SkillPack() {
    const OfferPackManager* self = Instance();
    return self ? self->skillPack.get() : nullptr;
}

RechargePack* OfferPackManager::WelcomePack() {
    const OfferPackManager* self = Instance();
    return self ? self->welcomePack.get() : nullptr;
}

bool OfferPackManager::ShowPack(OfferPack* pack, std::function<void()> onHide) {
    // A popup of another type gives null here too; on false `onHide` is dropped uncalled.
    auto* dialog = dynamic_cast<OfferPackDialog*>(GUIManager::OfferPackDialog());
    if (!dialog || !pack)
        return false;
    dialog->Show(pack, std::move(onHide));
    return true;
}
