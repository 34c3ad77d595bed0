#pragma once
#include <functional>

/// The one-off compensations a returning player is paid after the welcome-back dialog: first the
/// save-transfer compensation kept pending since an older save was converted, then the compensation for
/// the removed key system (the key counters turned into coins). Each shows the compensation dialog;
/// what it pays stays in the save until the dialog grants it, so a pause or a quit before the dialog
/// closes loses nothing, and a grant clears it, so nothing is paid twice.
struct CompensationSteps {
    using Callback = std::function<void()>;

    /// Coins the key counters are worth: uncommon + 10 x rare + 100 x super rare.
    static int KeyCompensationCoins();
    /// Runs both steps in turn, then `onComplete` (at once when there is nothing to pay).
    static void Run(Callback onComplete);
    /// The save-transfer step alone, then `onComplete`.
    static void HandleTransferCompensation(Callback onComplete);
    /// The key step alone, then `onComplete`.
    static void HandleKeyCompensation(Callback onComplete);
};
