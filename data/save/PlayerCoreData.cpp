/*
 * Keeps the player's core counters in step across three places: the in-memory fields, the integer
 * preference store and a copy in the save record. One static table gives each counter its index,
 * key and field, and the other functions work through it. Load repairs the store from its copies,
 * fills two defaults, runs the one-time transfer from the record's legacy fields and only then
 * reads the fields from the store; the save record must be loaded beforehand for the transfer to
 * happen. Save writes the fields to the store, and CopyInto writes them to the record.
 */
#include "data/save/PlayerCoreData.h"

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "data/save/SaveErrorReporter.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

using Core = SavedDataManager::PlayerCoreData;
using Record = coinpusher::save::PlayerSave;
using Field = std::variant<int Core::*, bool Core::*>;
/// The record's legacy field that the one-time transfer copies (counters 0 to 19 only).
using LegacyField = std::function<int(const Record&)>;

// One row of the table: an int or bool member reached through the variant, and an empty `legacy`
// for a counter that the transfer leaves alone.
struct Counter {
    const char* key;
    Field field;
    LegacyField legacy;
};

// The position in this list is the counter's index, which GetCounter, SetCounter and the two
// constants below rely on, so a new counter belongs at the end. The key strings name stored data;
// changing one would make the stored value look absent.
const std::array<Counter, Core::kCount>& Counters() {
    static const std::array<Counter, Core::kCount> counters = {{
        {"PlayerCoreData::Primary", &Core::primaryCurrencyAmount, &Record::primarycurrencyamount},
        {"PlayerCoreData::Premium", &Core::premiumCurrencyAmount, &Record::premiumcurrencyamount},
        {"PlayerCoreData::ShakePoint", &Core::shakePoints, &Record::shakepoints},
        {"PlayerCoreData::XP", &Core::PlayerXp, &Record::playerxp},
        {"PlayerCoreData::Level", &Core::PlayerLevel, &Record::playerlevel},
        {"PlayerCoreData::DropGiantCount", &Core::dropGiantCount, &Record::dropgiantcount},
        {"PlayerCoreData::CoinShowerCount", &Core::coinShowerCount, &Record::coinshowercount},
        {"PlayerCoreData::RaiseWallCount", &Core::raiseWallCount, &Record::raisewallcount},
        {"PlayerCoreData::VipLevel", &Core::vipLevel, &Record::viplevel},
        {"PlayerCoreData::VipPoints", &Core::vipPoints, &Record::vippoints},
        {"PlayerCoreData::DashPoints", &Core::dashPoints, &Record::dashpoints},
        {"PlayerCoreData::DashFirstClaimed", &Core::isDashPointFirstStageClaimed,
         &Record::isdashpointfirststageclaimed},
        {"PlayerCoreData::DashSecondClaimed", &Core::isDashPointSecondStageClaimed,
         &Record::isdashpointsecondstageclaimed},
        {"PlayerCoreData::PiggyLevel", &Core::savingPigLevel, &Record::savingpiglevel},
        {"PlayerCoreData::SavedCoinAmount", &Core::savedCoinAmount, &Record::savedcoinamount},
        {"PlayerCoreData::SlotSpins", &Core::slotMachineSpins, &Record::slotmachinespins},
        {"PlayerCoreData::BadgeStars", &Core::badgStars, &Record::badgstars},
        {"PlayerCoreData::BadgeFirstClaimed", &Core::isBadgStarsFirstStageClaimed,
         &Record::isbadgstarsfirststageclaimed},
        {"PlayerCoreData::BadgeSecondClaimed", &Core::isBadgStarsSecondStageClaimed,
         &Record::isbadgstarssecondstageclaimed},
        {"PlayerCoreData::CurrentBaseBadgeStarsCount", &Core::currentBaseBadgeStarsCount,
         &Record::currentbasebadgestarscount},
        {"PlayerCoreData::CurrentPusherSpeedMultiplier", &Core::currentPusherSpeedMultiplier, nullptr},
        {"PlayerCoreData::craftingItemCommon", &Core::craftingItemCommon, nullptr},
        {"PlayerCoreData::craftingItemUncommon", &Core::craftingItemUncommon, nullptr},
        {"PlayerCoreData::craftingItemRare", &Core::craftingItemRare, nullptr},
        {"PlayerCoreData::craftingItemSuperRare", &Core::craftingItemSuperRare, nullptr},
        {"PlayerCoreData::ScratchOffTokens", &Core::scratchOffTokens, nullptr},
        {"PlayerCoreData::LotteryTokens", &Core::lotteryTokens, nullptr},
        // Spelled "PlayerCoreDta" in every preference store already written.
        {"PlayerCoreDta::UsedThemeID", &Core::usedThemeID, nullptr},
    }};
    return counters;
}

// Positions in the table above, counted from 0: its last two rows.
constexpr int kLotteryTokensIndex = 26;
constexpr int kUsedThemeIdIndex = 27;

}  // namespace

SavedDataManager::PlayerCoreData::PlayerCoreData() {
    for (int i = 0; i < kCount; ++i)
        SaveKeys[i] = Counters()[i].key;
}

int SavedDataManager::PlayerCoreData::GetCounter(int index) const {
    if (index < 0 || index >= kCount)
        return 0;
    return std::visit(
        [this](auto member) -> int {
            if constexpr (std::is_same_v<decltype(member), bool Core::*>)
                return (this->*member) ? 1 : 0;
            else
                return this->*member;
        },
        Counters()[index].field);
}

// `index` must be within 0 to kCount - 1. For a bool member only 1 means true: setting 2 stores
// false, and GetCounter then returns 0.
void SavedDataManager::PlayerCoreData::SetCounter(int index, int value) {
    std::visit(
        [this, value](auto member) {
            if constexpr (std::is_same_v<decltype(member), bool Core::*>)
                this->*member = value == 1;
            else
                this->*member = value;
        },
        Counters()[index].field);
}

void SavedDataManager::PlayerCoreData::Load() {
    // Must come before the defaults: a lost LotteryTokens of 40 is restored here from a copy,
    // whereas the next loop would write 1 and a later repair would find a valid integer.
    RepairFromCopies();
    for (int index : {kLotteryTokensIndex, kUsedThemeIdIndex}) {
        if (!engine::PlayerPrefs::HasKey(SaveKeys[index])) {
            // When absent, these two become 1, whereas the last loop reads other absent counters
            // as 0.
            SetCounter(index, 1);
            engine::PlayerPrefs::SetInt(SaveKeys[index], 1);
        }
    }
    TransferPlayerCoreData();
    // Reads every field from the store, which by now holds the repaired, defaulted and transferred
    // values.
    for (int i = 0; i < kCount; ++i)
        SetCounter(i, engine::PlayerPrefs::GetInt(SaveKeys[i], 0));
}

void SavedDataManager::PlayerCoreData::RepairFromCopies() {
    // With no save record loaded, only the store's backup can supply values.
    const PlayerSave* save = SavedDataManager::playerSave();
    const auto* copy = save != nullptr ? &save->record().corecounters() : nullptr;
    std::string fromBackup;
    std::string fromSave;
    std::string unrepaired;
    // Drops the prefix for the report: "PlayerCoreData::XP" with "250" is listed as "XP = 250",
    // and with an empty value as just "XP".
    const auto note = [](std::string& list, const std::string& key, const std::string& value) {
        const std::size_t prefix = key.find("::");
        const std::string name = prefix == std::string::npos ? key : key.substr(prefix + 2);
        list += (list.empty() ? "" : ", ") + name + (value.empty() ? "" : " = " + value);
    };
    for (int i = 0; i < kCount; ++i) {
        const std::string& key = SaveKeys[i];
        // Two probes with different defaults tell a real 0 from a wrong type: a stored 0 gives 0
        // and 0 and is kept, while a text value gives 0 and then 1 and goes on to the repair.
        const bool present = engine::PlayerPrefs::HasKey(key);
        // Present and an integer: the store's value stands. (An integer reads back whatever the
        // default; anything else gives the default back.)
        if (present && (engine::PlayerPrefs::GetInt(key, 0) != 0 || engine::PlayerPrefs::GetInt(key, 1) == 0))
            continue;
        // Absent (or skipped as unreadable when the store opened) or of another type. An absent
        // key is normal only while nothing was saved yet, and then neither copy holds it.
        if (const std::optional<int> value = engine::PlayerPrefs::Backend().BackupInt(key)) {
            // The backup is asked before the save record; the first hit wins and is written back
            // for Load to read.
            engine::PlayerPrefs::SetInt(key, *value);
            note(fromBackup, key, std::to_string(*value));
            continue;
        }
        if (copy != nullptr) {
            if (const auto it = copy->find(key); it != copy->end()) {
                engine::PlayerPrefs::SetInt(key, it->second);
                note(fromSave, key, std::to_string(it->second));
                continue;
            }
        }
        if (present) {
            // With the key gone, Load writes 1 for LotteryTokens or UsedThemeID and reads 0 for
            // the others, unless the transfer fills them.
            engine::PlayerPrefs::DeleteKey(key);  // read as absent: its default, as before
            note(unrepaired, key, {});
        }
    }
    if (!fromBackup.empty())
        SaveErrorReporter::Report(
            "core counters missing or unreadable in the preference store; took the "
            "values of its backup: " +
            fromBackup);
    if (!fromSave.empty())
        SaveErrorReporter::Report(
            "core counters missing or unreadable in the preference store; restored "
            "from the save file: " +
            fromSave);
    if (!unrepaired.empty())
        SaveErrorReporter::Report(
            "core counters of another type in the preference store and in no copy; "
            "they start from their defaults: " +
            unrepaired);
}

bool SavedDataManager::PlayerCoreData::Save() {
    WriteToStore();
    return engine::PlayerPrefs::Save();
}

void SavedDataManager::PlayerCoreData::WriteToStore() const {
    for (int i = 0; i < kCount; ++i)
        engine::PlayerPrefs::SetInt(SaveKeys[i], GetCounter(i));
}

void SavedDataManager::PlayerCoreData::CopyInto(coinpusher::save::PlayerSave& record) const {
    // Uses the store's keys, since RepairFromCopies looks the values up by them.
    auto& copy = *record.mutable_corecounters();
    for (int i = 0; i < kCount; ++i)
        copy[SaveKeys[i]] = GetCounter(i);
}

void SavedDataManager::PlayerCoreData::TransferPlayerCoreData() {
    if (engine::PlayerPrefs::HasKey(kTransferMarker))
        return;
    const PlayerSave* save = SavedDataManager::playerSave();
    // Leaves the marker unset, so a later Load with a record can still do the transfer.
    if (save == nullptr) {
        engine::Log::Warning("PlayerSave: counter transfer skipped, no save record loaded");
        return;
    }
    // Set ahead of the values; the Save call that follows them covers marker and counters
    // together.
    engine::PlayerPrefs::SetInt(kTransferMarker, 1);
    // A record that keeps its own copy of the counters was saved after the transfer: the store
    // that lacks the marker was lost, and the counters came back from that copy (Load).
    if (!save->record().corecounters().empty()) {
        if (!engine::PlayerPrefs::Save())
            SaveErrorReporter::Report("core counter transfer not committed");
        return;
    }
    // Only the transferred keys are written: the other counters have not been read yet, and
    // writing their in-memory zeros would wipe what the store holds.
    for (int i = 0; i < kCount; ++i) {
        const Counter& counter = Counters()[i];
        if (!counter.legacy)
            continue;
        const int value = counter.legacy(save->record());
        SetCounter(i, value);
        // Goes through GetCounter, so a bool counter is stored as 0 or 1.
        engine::PlayerPrefs::SetInt(SaveKeys[i], GetCounter(i));
    }
    if (!engine::PlayerPrefs::Save())
        SaveErrorReporter::Report("core counter transfer not committed");
}
