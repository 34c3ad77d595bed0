/*
 * Pays a returning player through up to two dialogs in turn and then reports back through one
 * callback. Run passes the key step as the completion of the transfer step, so the second does not
 * start until the first reports that it is done. Each step hands the dialog its amounts, its
 * completion and a function that clears the debt from the save. With nothing to pay or no dialog,
 * a step completes at once and leaves the save as it was.
 */
#include "daily/regen/CompensationSteps.h"

#include <algorithm>

#include "app/gui/GUIManager.h"
#include "daily/regen/UpdateCompensationDialog.h"
#include "daily/regen/WelcomeBackDialog.h"
#include "data/save/PlayerCoreData.h"
#include "data/save/SaveTransfer.h"
#include "data/save/SavedDataManager.h"
#include "engine/core/Log.h"

namespace {

// Null both when there is no dialog and when the object is of another class; the steps treat the
// two alike.
UpdateCompensationDialog* Dialog() {
    return dynamic_cast<UpdateCompensationDialog*>(GUIManager::UpdateCompensationDialog());
}

void Finish(const CompensationSteps::Callback& onComplete) {
    if (onComplete)
        onComplete();
}

}  // namespace

int CompensationSteps::KeyCompensationCoins() {
    const SavedDataManager::PlayerCoreData* core = SavedDataManager::playerCoreData();
    if (!core)
        return 0;
    // Summed in 64 bits so that large counters cannot overflow before the cap of one billion,
    // which fits an int. Counters of 3, 2 and 1 give 3 + 20 + 100 = 123; a negative sum pays 0.
    const long long coins = static_cast<long long>(core->craftingItemUncommon) +
                            10LL * core->craftingItemRare + 100LL * core->craftingItemSuperRare;
    return coins > 0 ? static_cast<int>(std::min<long long>(coins, 1'000'000'000LL)) : 0;
}

void CompensationSteps::Run(Callback onComplete) {
    HandleTransferCompensation(
        [onComplete = std::move(onComplete)]() mutable { HandleKeyCompensation(std::move(onComplete)); });
}

void CompensationSteps::HandleTransferCompensation(Callback onComplete) {
    const SaveTransfer::Compensation pending = SaveTransfer::PendingCompensation();
    UpdateCompensationDialog* dialog = Dialog();
    if (!pending.supply || (pending.coins == 0 && pending.cash == 0) || !dialog) {
        if (pending.supply && (pending.coins != 0 || pending.cash != 0))
            engine::Log::Error("Compensation kept for a later start: no compensation dialog");
        Finish(onComplete);
        return;
    }
    dialog->Show(pending.coins, pending.cash, std::nullopt, nullptr, std::move(onComplete),
                 [] { SaveTransfer::ClearPendingCompensation(); });
}

void CompensationSteps::HandleKeyCompensation(Callback onComplete) {
    const int coins = KeyCompensationCoins();
    UpdateCompensationDialog* dialog = Dialog();
    if (coins == 0 || !dialog) {
        Finish(onComplete);
        return;
    }
    // The counters are cleared when the dialog grants the coins, not before: a quit before then keeps them.
    dialog->Show(coins, 0, std::string(WelcomeBackDialog::KEY_COMPENSATION_TEXT), nullptr,
                 std::move(onComplete), [] {
                     // The save is looked up again because this runs later, when the pointer read
                     // at the start may no longer hold.
                     if (SavedDataManager::PlayerCoreData* core = SavedDataManager::playerCoreData()) {
                         core->craftingItemUncommon = 0;
                         core->craftingItemRare = 0;
                         core->craftingItemSuperRare = 0;
                     }
                 });
}
