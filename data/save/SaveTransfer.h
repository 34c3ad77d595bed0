#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/rows/UpgradeType.h"

/// Converts saves of older versions once, before the prize lines start: a save of the 2.10 generation
/// (it still has "collectable.Camera.::TimeBoostRemainingDuration") gets its prize tiers and upgrade
/// levels rewritten as prize-line progress; a save of the 3.3 to 3.9 generations gets its old lines
/// copied and a compensation in coins and premium currency for upgrade levels it bought with resources.
///
/// Old lines are paired with the configuration's prize lines by their save word (every old word is a
/// line's save word), not by position: the configuration's row order is not the old order, and pairing
/// by position would give one line's progress to another. The compensation is kept in the save until the
/// compensation dialog grants it, and the conversion of a save is marked in that same save, so a pause,
/// a quit or a kill before the dialog loses nothing and nothing is converted or paid twice.
class SaveTransfer {
public:
    struct Compensation {
        bool supply = false;
        int coins = 0;
        int cash = 0;
    };
    /// One row of the 2.10 conversion.
    struct OldUserData {
        int limit;
        std::string_view collectionID;
        std::string_view prizeDataID;
        UpgradeType upgradeType;
    };

    static constexpr const char* OLD_SAVE_MARKER_KEY = "collectable.Camera.::TimeBoostRemainingDuration";
    static constexpr const char* TRANSFER_210_PREF_KEY = "TransferUserDataFrom2.10To2.8";
    static constexpr const char* PENDING_COINS_KEY = "SaveTransfer::PendingCompensationCoins";
    static constexpr const char* PENDING_CASH_KEY = "SaveTransfer::PendingCompensationCash";
    static constexpr const char* CONVERTED_VERSION_KEY = "SaveTransfer::ConvertedVersion";

    static const std::array<OldUserData, 12> kOldUserData;
    static const std::array<std::string_view, 12> kOldLineWords;

    static const std::array<int, 25> kOfflineRegenA;
    static const std::array<int, 21> kRegenLimitA;
    static const std::array<int, 25> kOfflineRegenB;
    static const std::array<int, 21> kRegenLimitB;
    static const std::array<int, 21> kPlowB;
    static const std::array<int, 39> kXp;

    /// Both conversions, the 2.10 one first.
    static void Run();
    static void TransferUserData210to301();
    /// The 3.x conversion of `DataManager::lastVersion`.
    static void TransferOldUserData();
    static void TransferCollectinData(std::span<const std::string_view> oldWords);

    static bool IsGenerationA(std::string_view version);
    static bool IsGenerationB(std::string_view version);
    /// The stored level of each type (0 when absent); a present level is also kept under the version's
    /// "::UpgradeWithResources." key.
    static std::vector<int> HandleLevelPageProgress(std::span<const UpgradeType> types,
                                                    const std::string& version);
    /// The sum of the first clamp(level, 0, length - 1) entries (the last entry is never paid).
    static int CalculateCompensation(std::span<const int> table, int level);
    static std::string build_prize_tier_save_key(std::string_view lineID, std::string_view prizeID);

    /// The compensation waiting for its dialog (supply false when none).
    static Compensation PendingCompensation();
    /// Called when the dialog has granted it.
    static void ClearPendingCompensation();

private:
    static int StoredLevel(UpgradeType type, bool* present = nullptr);
    static void SetStoredLevel(UpgradeType type, int level);
};
