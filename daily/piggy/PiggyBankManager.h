#pragma once
#include <stdexcept>
#include <string>

#include "app/host/Platform.h"
#include "app/modules/Module.h"
#include "data/config/TableTypes.h"
#include "data/rows/PigData.h"

/// The piggy bank filled by guttered coins.
class PiggyBankManager : public Module<PiggyBankManager> {
    DECLARE_COMPONENT(PiggyBankManager)
public:
    /// Raised for every coin offered to the bank, also when it is full.
    static inline engine::Event<> OnCoinAddedToPiggyBankEvent;

    /// Adds a guttered coin's value unless the bank is already full (so the last coin may take it
    /// over its capacity by up to one coin's value).
    static void AddCoinToSavingPig(int amount);
    /// The row of the current bank level (the last row repeats); null without rows.
    static RowPtr<PigData> CurrentPigData();
    /// Coins or premium currency the bank holds when full.
    static int CurrentUpperBound();
    static bool IsFull();
    static int CurrentSavedAmount();

protected:
    void AttemptToInitialize() override {
        Platform* bridge = Platform::Instance();
        if (!bridge)
            throw std::logic_error("PiggyBankManager needs the host bridge");
        bridge->RegisterOnPurchaseListener(this, [](const std::string&) {});
    }
};
