/*
 * Runs the tower command on one of two paths: with a tower already up it asks for another and is
 * done at once, otherwise the overlay comes first and the creator's callback marks it done.
 */
#include "machine/commands/ApplyCoinTowerCommand.h"

#include "machine/tower/CoinTowerCreator.h"

void ApplyCoinTowerCommand::Excute() {
    set_IsDone(false);
    CoinTowerCreator* towers = CoinTowerCreator::Instance();
    if (towers && towers->CurrentHasCoinTower()) {
        // This path skips the overlay, whose hide callback otherwise takes the code out of the
        // save.
        ReleaseSavedCode();
        towers->DisplayCoinTower();
        set_IsDone(true);
        return;
    }
    ShowOverlayThenStartEffect();
}

void ApplyCoinTowerCommand::StartEffect() {
    CoinTowerCreator* towers = CoinTowerCreator::Instance();
    if (!towers) {
        CompleteWithWarning("no coin tower creator");
        return;
    }
    auto self = shared_from_this();
    if (!towers->DisplayCoinTower([self] { self->set_IsDone(true); }))
        CompleteWithWarning("the coin tower could not be built");
}
