#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/modules/Module.h"
#include "data/config/TableTypes.h"
#include "data/progression/PlayerResourceType.h"
#include "data/rows/ChestRewardData.h"
#include "data/rows/PigData.h"

/// The piggy bank: every guttered basic coin adds its value until the bank is full; breaking it (free
/// when the VIP level allows, else through the store purchase of the bank's product) pays its content
/// and the reward rows of the bank's chest through the pending rewards, and moves on to the next bank.
/// The first two banks hold coins, the later ones premium currency; the last bank repeats.
class PiggyBankManager : public Module<PiggyBankManager> {
    DECLARE_COMPONENT(PiggyBankManager)
public:
    /// Coin banks are the rows below this level.
    static constexpr int COIN_BANKS = 2;
    /// The level from which the bank can be reached.
    static constexpr int UNLOCK_LEVEL = 7;

    /// One reward row of a bank with the amount drawn for it once per start: what the dialog shows is
    /// what the break pays.
    struct PigReward {
        RowPtr<ChestRewardData> row;
        int amount = 0;
        /// The player resource the row pays, when it pays one.
        std::optional<PlayerResourceType> resource;
    };
    /// What one break put into the pending rewards, for the dialog to pay out.
    struct Payout {
        std::vector<std::pair<PlayerResourceType, int>> resources;
        std::string product;
    };

    /// Raised for every coin offered to the bank, also when it is full.
    static inline engine::Event<> OnCoinAddedToPiggyBankEvent;
    /// Raised after every break with what it paid.
    static inline engine::Event<const Payout&> OnPiggyBankBrokenEvent;

    /// Adds a guttered coin's value unless the bank is already full (so the last coin may take it
    /// over its capacity by up to one coin's value).
    static void AddCoinToSavingPig(int amount);
    /// The row of the current bank level, the level pulled into the table and stored back; null without
    /// rows.
    static RowPtr<PigData> CurrentPigData();
    static bool isCoinPiggy();
    /// Coins or premium currency the bank holds when full.
    static int CurrentUpperBound();
    static bool IsFull();
    static bool IsHalf();
    static bool IsUnlocked();
    static int CurrentSavedAmount();
    /// Whether the VIP level breaks the current bank for free.
    static bool IsFreeBreak();
    /// The reward rows of the current bank (empty before the manager has started).
    static const std::vector<PigReward>& CurrentRewards();

    /// The break button: free by VIP, else the store purchase (toast "6" without a network).
    void OnBreakSavingPigButtonClick();
    /// Every successful store purchase; only the current bank's product breaks it.
    void OnPurchaseSuccessListener(const std::string& skuID);
    /// Moves the content and the bank's rewards into the pending rewards and empties the bank.
    Payout GiveReward();
    /// Developer operation.
    void DebugAddToSavingPig() { AddCoinToSavingPig(debuAddAmount); }

    int debuAddAmount = 200;
    /// Breaks in this run.
    int BreakCount() const { return m_breaks; }

    static void ResetStatics();

protected:
    void AttemptToInitialize() override;

private:
    static inline std::vector<std::vector<PigReward>> s_rewards;
    int m_breaks = 0;
};
