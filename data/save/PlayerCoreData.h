#pragma once
#include <array>
#include <string>

#include "PlayerSave.pb.h"
#include "data/save/SavedDataManager.h"

/// The 28 core counters, each under its own key in the preference store (flags as 1 or 0, true
/// only when the stored value is 1). The game changes the fields in place; `Save` writes them all.
class SavedDataManager::PlayerCoreData {
public:
    static constexpr int kCount = 28;
    static constexpr const char* kTransferMarker = "TransferPlayerCoreData_v4.1";

    /// Fills `SaveKeys`; every counter 0.
    PlayerCoreData();

    /// Repairs counters that the preference store lost or holds as another type (from the store's
    /// backup, else from the save record's copy; reported), writes 1 under the lottery-token and
    /// theme keys when they are missing, runs the one-time transfer from the save record, then reads
    /// every counter (default 0).
    void Load();
    /// Writes the 28 counters and commits them in one preference-store transaction; false when the
    /// commit failed.
    bool Save();
    /// Writes the 28 counters into the preference store's memory, without committing.
    void WriteToStore() const;
    /// Keeps the 28 counters in the record too (under their keys), so they outlive the store.
    void CopyInto(coinpusher::save::PlayerSave& record) const;
    /// Once per device: copies counters 0 to 19 from the save record's legacy fields, writes only
    /// those keys and the marker, and commits.
    void TransferPlayerCoreData();

    /// The value of counter `index` (0..27) as stored: flags as 1 or 0. 0 for an index out of range.
    int GetCounter(int index) const;

    std::array<std::string, kCount> SaveKeys;

    int primaryCurrencyAmount = 0;
    int premiumCurrencyAmount = 0;
    int shakePoints = 0;
    int PlayerXp = 0;
    int PlayerLevel = 0;
    int dropGiantCount = 0;
    int coinShowerCount = 0;
    int raiseWallCount = 0;
    int vipLevel = 0;
    int vipPoints = 0;
    int dashPoints = 0;
    bool isDashPointFirstStageClaimed = false;
    bool isDashPointSecondStageClaimed = false;
    int savingPigLevel = 0;
    int savedCoinAmount = 0;
    int slotMachineSpins = 0;
    int badgStars = 0;
    bool isBadgStarsFirstStageClaimed = false;
    bool isBadgStarsSecondStageClaimed = false;
    int currentBaseBadgeStarsCount = 0;
    int currentPusherSpeedMultiplier = 0;
    int craftingItemCommon = 0;
    int craftingItemUncommon = 0;
    int craftingItemRare = 0;
    int craftingItemSuperRare = 0;
    int scratchOffTokens = 0;
    int lotteryTokens = 0;
    int usedThemeID = 0;

private:
    void SetCounter(int index, int value);
    void RepairFromCopies();
};
