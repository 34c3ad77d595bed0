/*
 * Rewrites progress and upgrade levels from older saves into the keys that the prize lines use,
 * and works out what is owed for upgrades already bought. Run calls two conversions, each behind
 * its own guard: one recognises its save by a marker key, the other by the last version string.
 * Both work directly on the current player save and find a prize line by its save word. The second
 * also leaves pending amounts in the save, which stay there until ClearPendingCompensation removes
 * them.
 */
#include "data/save/SaveTransfer.h"

#include <algorithm>
#include <cmath>

#include "data/config/DataManager.h"
#include "data/save/PlayerSave.h"
#include "data/save/SaveKeyType.h"
#include "data/save/SavedDataManager.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"

using UT = UpgradeType;

// The first number is the old maximum of the prize; progress is divided by it to get a tier from 0
// to 10, so it must not be 0. The third column completes the old prize tier key.
const std::array<SaveTransfer::OldUserData, 12> SaveTransfer::kOldUserData = {{
    {9, "Camera", "2058", UT::ShakePower},
    {9, "Car", "2025", UT::MegaCoinHitPower},
    {9, "Pinata", "2047", UT::CoinShowerExtraCoin},
    {9, "Plane", "2035", UT::CoinWallsTimeLimit},
    {4, "Lighter", "2054", UT::PrizeAppearFrequency},
    {4, "Ring", "2016", UT::SpecialCoinAppearFrequency},
    {9, "Marmot", "2051", UT::CoinsTurnIntoSilverCoins},
    {7, "Gyro", "2031", UT::SpecialCoinExtraCoin},
    {9, "Lipstick", "2019", UT::SpecialCoinExtraXP},
    {9, "Dagger", "2013", UT::CoinDouble},
    {9, "Hat", "2043", UT::SilverBurst},
    {9, "Guitar", "2039", UT::PlowMaxDistance},
}};

// The same twelve words as in kOldUserData. Each must equal the SaveKey of a configured line, or
// that line is logged and left out.
const std::array<std::string_view, 12> SaveTransfer::kOldLineWords = {
    "Camera", "Car",  "Pinata",   "Plane",  "Lighter", "Ring",
    "Marmot", "Gyro", "Lipstick", "Dagger", "Hat",     "Guitar"};

// In this and the following tables, entry i is what the step from level i to level i + 1 adds to
// the payout.
const std::array<int, 25> SaveTransfer::kOfflineRegenA = {
    2, 2, 2, 5, 5, 5, 10, 10, 10, 15, 15, 15, 20, 20, 20, 35, 35, 50, 50, 75, 75, 75, 100, 100, 100};
// Serves two upgrades of generation A: the regeneration limit and the online regeneration rate.
const std::array<int, 21> SaveTransfer::kRegenLimitA = {3,  3,  5,  5,  10, 10, 10, 20,  20,  20, 30,
                                                        35, 35, 50, 50, 50, 75, 75, 100, 100, 100};
const std::array<int, 25> SaveTransfer::kOfflineRegenB = {
    2, 3, 5, 5, 10, 10, 10, 10, 10, 15, 15, 15, 20, 20, 20, 35, 35, 50, 50, 75, 75, 75, 100, 100, 100};
const std::array<int, 21> SaveTransfer::kRegenLimitB = {3,  5,  5,  10, 10, 10, 10, 20,  20,  20, 30,
                                                        35, 35, 50, 50, 50, 75, 75, 100, 100, 100};
const std::array<int, 21> SaveTransfer::kPlowB = {50,  100, 100, 100, 100, 100, 100, 100, 100, 100, 100,
                                                  200, 200, 200, 200, 300, 300, 500, 500, 500, 1000};
// Used for both generations and paid in coins, while the other tables are paid in cash.
const std::array<int, 39> SaveTransfer::kXp = {
    20,  20,  20,  30,  30,  30,  50,  50,  50,  50,  50,  100, 100, 100, 100, 100, 100, 100, 100, 100,
    100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100};

namespace {

// The order matters: TransferOldUserData picks the payout table by position in this list. In both
// lists the XP upgrade must stay at index 3.
constexpr std::array<UT, 4> kTypesA = {UT::OfflineCoinsRegenRate, UT::CoinRegenLimit,
                                       UT::OnlineCoinsRegenRate, UT::XPCoinExtraXP};
constexpr std::array<UT, 4> kTypesB = {UT::OfflineCoinsRegenRate, UT::CoinRegenLimit, UT::PlowMaxDistance,
                                       UT::XPCoinExtraXP};
constexpr std::array<UT, 5> kResourceUpgrades210 = {UT::OfflineCoinsRegenRate, UT::OnlineCoinsRegenRate,
                                                    UT::CoinRegenLimit, UT::BuffCountLimit,
                                                    UT::XPCoinExtraXP};
// Compared as whole strings. "3.9_B" is absent because it forms generation B, with its own upgrade
// list and tables.
constexpr std::array<std::string_view, 8> kGenerationA = {"3.9_A", "3.8_A", "3.8_B", "3.7_A",
                                                          "3.7_B", "3.6_A", "3.6_B", "3.3_B"};

SavedDataManager::PlayerSave* Save() {
    return SavedDataManager::playerSave();
}

std::string Key(std::string_view a, std::string_view b, std::string_view c = {}) {
    std::string key;
    key.reserve(a.size() + b.size() + c.size());
    key.append(a).append(b).append(c);
    return key;
}

/// The configured prize line whose save word is `word`, tiers built; null when none.
RowPtr<CollectionData> LineOf(std::string_view word) {
    // Searches the rows one by one, skips null ones and returns the first match. Tiers are built
    // here on demand because both conversions read their number and requirements straight
    // afterwards.
    for (const auto& [id, row] : DataManager::collectionDataDic) {
        if (row && row->SaveKey() == word) {
            if (row->TierRequirementsData().empty())
                row->Initialize();
            return row;
        }
    }
    return nullptr;
}

/// The tier whose requirements a converted tier writes: w clamped to 0..N-1 when below N, else N.
int TierForCounts(int tier, int tiers) {
    // With 10 tiers, 3 stays 3 and 10 stays 10; with 8 tiers, 10 becomes 8; a negative tier
    // becomes 0. The inner max keeps the upper bound from falling below 0 when a line has no
    // tiers, which std::clamp does not allow.
    return tier < tiers ? std::clamp(tier, 0, std::max(tiers - 1, 0)) : tiers;
}

int RequirementOf(const CollectionData& line, int t, int j) {
    const auto& tiers = line.TierRequirementsData();
    // Tiers 0 and 1 require nothing, and neither does a tier beyond the table. Tier 2 reads index
    // 1. The index j is not checked, so a tier must hold the four counts that the callers ask for.
    if (t < 2 || t - 1 >= static_cast<int>(tiers.size()))
        return 0;
    return tiers[static_cast<size_t>(t - 1)].requiredPrizeCounts[static_cast<size_t>(j)];
}

}  // namespace

int SaveTransfer::StoredLevel(UpgradeType type, bool* present) {
    SavedDataManager::PlayerSave* save = Save();
    // Cleared before the early returns, so the caller can tell a missing level from a stored 0.
    if (present)
        *present = false;
    if (!save)
        return 0;
    const auto& levels = save->record().playerupgradelevelnogc();
    const auto it = levels.find(static_cast<int>(type));
    if (it == levels.end())
        return 0;
    if (present)
        *present = true;
    return it->second;
}

void SaveTransfer::SetStoredLevel(UpgradeType type, int level) {
    if (SavedDataManager::PlayerSave* save = Save())
        (*save->record().mutable_playerupgradelevelnogc())[static_cast<int>(type)] = level;
}

int SaveTransfer::CalculateCompensation(std::span<const int> table, int level) {
    // An empty table must leave here, since the clamp below would get an upper bound of -1.
    if (table.empty())
        return 0;
    // With kOfflineRegenA, level 4 pays 2 + 2 + 2 + 5 = 11. Level 30 is cut to 24, the table
    // having 25 entries.
    const int count = std::clamp(level, 0, static_cast<int>(table.size()) - 1);
    int sum = 0;
    for (int i = 0; i < count; ++i)
        sum += table[static_cast<size_t>(i)];
    return sum;
}

std::string SaveTransfer::build_prize_tier_save_key(std::string_view lineID, std::string_view prizeID) {
    // For "Camera" and "2058" this gives "collectable.Camera.::PrizeTier2058". The inner string
    // lives until the outer call has copied it.
    return Key("collectable.", lineID, Key(".::PrizeTier", prizeID));
}

bool SaveTransfer::IsGenerationA(std::string_view version) {
    return std::find(kGenerationA.begin(), kGenerationA.end(), version) != kGenerationA.end();
}

bool SaveTransfer::IsGenerationB(std::string_view version) {
    return version == "3.9_B";
}

void SaveTransfer::Run() {
    // Goes first because it may write upgrade levels and tiers that the second conversion reads.
    TransferUserData210to301();
    TransferOldUserData();
}

void SaveTransfer::TransferUserData210to301() {
    SavedDataManager::PlayerSave* save = Save();
    if (!save || !save->has_key(OLD_SAVE_MARKER_KEY, SaveKeyType::Other) ||
        engine::PlayerPrefs::HasKey(TRANSFER_210_PREF_KEY))
        return;
    // This mark is kept in PlayerPrefs, not in the save, and is set before the work starts, so
    // later calls stop at the guard above.
    engine::PlayerPrefs::SetInt(TRANSFER_210_PREF_KEY, 1);
    engine::Log::Info("Save transfer: converting a 2.10 save");
    // Copies the levels of the five resource upgrades to keys of their own. None of them appears
    // in kOldUserData, so the loop below does not touch their stored levels.
    for (const auto& [type, level] : save->record().playerupgradelevelnogc())
        if (std::find(kResourceUpgrades210.begin(), kResourceUpgrades210.end(), static_cast<UT>(type)) !=
            kResourceUpgrades210.end())
            save->set_int(Key("UpgradeWithResources.", std::to_string(type)), level);

    for (const OldUserData& old : kOldUserData) {
        const RowPtr<CollectionData> line = LineOf(old.collectionID);
        if (!line) {
            engine::Log::Error(Key("Save transfer: no prize line for ", old.collectionID));
            continue;
        }
        const std::string word = line->SaveKey();
        const std::string tier_key = Key("collectable.", word, ".::CurrentUnlockedTier");
        int w = save->get_int(Key("collectable.", line->id, ".::CurrentUnlockedTier"), 0);
        const int tiers = static_cast<int>(line->TierRequirementsData().size());
        // Old progress may stand in the upgrade level or under the prize tier key; the larger one
        // counts.
        const int c =
            std::max(StoredLevel(old.upgradeType),
                     save->get_int(build_prize_tier_save_key(old.collectionID, old.prizeDataID), 0));
        // Both sides become double first, as an integer division would drop the fraction.
        const double x = static_cast<double>(c) / static_cast<double>(old.limit);
        // Raises the tier when the old prize was further along, and never lowers it. With limit 9
        // and c = 4, x is 0.444: a tier of 3 becomes ceil(4.44) = 5, while a tier of 5 stays. The
        // clamp covers a c above its limit.
        if (static_cast<double>(w) / 10.0 < x) {
            w = std::clamp(static_cast<int>(std::ceil(10.0 * x)), 0, 10);
            save->set_int(tier_key, w);
        }
        // The upgrade level follows the tier. It is clamped again because a w taken unchanged from
        // the save may lie outside 0 to 10.
        SetStoredLevel(old.upgradeType, std::clamp(w, 0, 10));
        const int t = TierForCounts(w, tiers);
        // The four prize counts are replaced by what the tier requires, so they agree with it. For
        // w = 5 on a line with 10 tiers they come from index 4.
        for (int j = 0; j < 4; ++j)
            save->set_int(Key("collectable.", word, "." + std::to_string(j)), RequirementOf(*line, t, j));
    }
}

void SaveTransfer::TransferOldUserData() {
    SavedDataManager::PlayerSave* save = Save();
    const std::string& version = DataManager::lastVersion;
    // At most one of the two is true, because "3.9_B" is not in kGenerationA. Other versions
    // return below without changes.
    const bool a = IsGenerationA(version), b = IsGenerationB(version);
    if (!save || (!a && !b))
        return;
    // Once per save: the mark sits in the same file as the compensation it leads to.
    if (save->get_string(CONVERTED_VERSION_KEY, "") == version)
        return;
    engine::Log::Info("Save transfer: converting a " + version + " save");
    const std::span<const UT> types = a ? std::span<const UT>(kTypesA) : std::span<const UT>(kTypesB);
    // Must run before TransferCollectinData, which writes tiers over the stored levels of the
    // lines' upgrades. Otherwise an upgrade that belongs to a line, such as PlowMaxDistance, could
    // be paid by its tier instead of the level bought.
    const std::vector<int> levels = HandleLevelPageProgress(types, version);
    int cash = 0;
    // The indexes follow kTypesA or kTypesB. Generation A with levels 4, 3, 2, 5 gets 11 + 11 + 6
    // = 28 cash, and 20 + 20 + 20 + 30 + 30 = 120 coins from the last level.
    if (a)
        cash = CalculateCompensation(kOfflineRegenA, levels[0]) +
               CalculateCompensation(kRegenLimitA, levels[1]) +
               CalculateCompensation(kRegenLimitA, levels[2]);
    else
        cash = CalculateCompensation(kOfflineRegenB, levels[0]) +
               CalculateCompensation(kRegenLimitB, levels[1]) + CalculateCompensation(kPlowB, levels[2]);
    const int coins = CalculateCompensation(kXp, levels[3]);
    // An amount still waiting from an earlier conversion is added to the new one; plain writes
    // would discard it.
    const Compensation earlier = PendingCompensation();
    save->set_int(PENDING_COINS_KEY, earlier.coins + coins);
    save->set_int(PENDING_CASH_KEY, earlier.cash + cash);
    // Stores the version rather than a flag, so a save last used with another listed version is
    // converted again.
    save->set_string(CONVERTED_VERSION_KEY, version);
    TransferCollectinData(kOldLineWords);
}

std::vector<int> SaveTransfer::HandleLevelPageProgress(std::span<const UpgradeType> types,
                                                       const std::string& version) {
    std::vector<int> levels;
    levels.reserve(types.size());
    SavedDataManager::PlayerSave* save = Save();
    for (UpgradeType type : types) {
        bool present = false;
        const int level = StoredLevel(type, &present);
        if (present && save)
            save->set_int(Key(version, "::UpgradeWithResources.", std::to_string(static_cast<int>(type))),
                          level);
        // Pushed for missing levels too, as 0: the caller indexes the result by position, so it
        // needs one entry per type.
        levels.push_back(level);
    }
    return levels;
}

void SaveTransfer::TransferCollectinData(std::span<const std::string_view> oldWords) {
    SavedDataManager::PlayerSave* save = Save();
    if (!save)
        return;
    struct OldLine {
        int tier;
        std::array<int, 4> counts;
        bool offer;
        bool showBadge;
    };
    // Old values are collected for the whole list before the first write, so no line can read
    // something this conversion has just written.
    std::vector<std::pair<std::string_view, OldLine>> old;
    for (std::string_view word : oldWords) {
        OldLine line{};
        line.tier = std::clamp(save->get_int(Key("collectable.", word, ".::CurrentUnlockedTier"), 0), 0, 10);
        for (int j = 0; j < 4; ++j)
            line.counts[static_cast<size_t>(j)] =
                save->get_int(Key("collectable.", word, "." + std::to_string(j)), 0);
        line.offer = save->get_bool(Key("Prizeline.", word, ".IsPrizelineSpawnOfferActive"), false);
        line.showBadge = save->get_bool(Key("collectable.", word, ".::ShowBadge"), false);
        old.emplace_back(word, line);
    }
    for (const auto& [word, line] : old) {
        const RowPtr<CollectionData> row = LineOf(word);
        if (!row) {
            engine::Log::Error(Key("Save transfer: no prize line for ", word));
            continue;
        }
        // LineOf matched on this very word, so k equals word and the values return to the keys
        // they came from. What can change is the tier, now clamped, the upgrade level, which takes
        // that tier, and the counts.
        const std::string k = row->SaveKey();
        save->set_int(Key("collectable.", k, ".::CurrentUnlockedTier"), line.tier);
        SetStoredLevel(row->upgrade_type, line.tier);
        save->set_bool(Key("Prizeline.", k, ".IsPrizelineSpawnOfferActive"), line.offer);
        save->set_bool(Key("collectable.", k, ".::ShowBadge"), line.showBadge);
        const int t = TierForCounts(line.tier, static_cast<int>(row->TierRequirementsData().size()));
        // Counts are raised to the tier's requirement but not lowered: with 5 required, a stored 2
        // becomes 5 and a stored 8 stays. The 2.10 conversion overwrites them instead.
        for (int j = 0; j < 4; ++j)
            save->set_int(Key("collectable.", k, "." + std::to_string(j)),
                          std::max(RequirementOf(*row, t, j), line.counts[static_cast<size_t>(j)]));
    }
}

SaveTransfer::Compensation SaveTransfer::PendingCompensation() {
    Compensation pending;
    const SavedDataManager::PlayerSave* save = Save();
    if (!save)
        return pending;
    const bool coins = save->has_key(PENDING_COINS_KEY, SaveKeyType::Other);
    const bool cash = save->has_key(PENDING_CASH_KEY, SaveKeyType::Other);
    // Depends on the keys, not the amounts, so a conversion that came to 0 can still report a
    // supply.
    pending.supply = coins || cash;
    // A negative stored amount counts as 0, so nothing is deducted from the player.
    pending.coins = std::max(0, save->get_int(PENDING_COINS_KEY, 0));
    pending.cash = std::max(0, save->get_int(PENDING_CASH_KEY, 0));
    return pending;
}

void SaveTransfer::ClearPendingCompensation() {
    SavedDataManager::PlayerSave* save = Save();
    if (!save)
        return;
    // Removes the keys instead of writing 0, because PendingCompensation takes an existing key as
    // a waiting payout. CONVERTED_VERSION_KEY stays, which keeps the same version from being
    // converted and paid again.
    if (save->has_key(PENDING_COINS_KEY, SaveKeyType::Other))
        save->delete_key(PENDING_COINS_KEY, SaveKeyType::Other);
    if (save->has_key(PENDING_CASH_KEY, SaveKeyType::Other))
        save->delete_key(PENDING_CASH_KEY, SaveKeyType::Other);
}
