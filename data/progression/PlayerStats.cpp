/*
 * Keeps the player's resource counts, which live in two places: fields of the core save data,
 * reached by pointer, and fields of the save record, reached by accessors. ReadStored and
 * WriteStored hide that split, PlainAdd joins them with a saturating sum, and the AddTo methods
 * add what is special to one resource. AddAmount routes a change to one of those by type and then
 * raises the change event, which the AddTo methods here do not raise themselves. Display names
 * come from the scene's resources first and from the configuration table second.
 */
#include "data/progression/PlayerStats.h"

#include <algorithm>
#include <limits>

#include "app/host/FlurryAnalysis.h"
#include "app/startup/GameShell.h"
#include "data/config/DataManager.h"
#include "data/progression/DashPointStages.h"
#include "data/progression/Progression.h"
#include "data/save/SavedDataManager.h"

using engine::Log;

namespace {

// The pointer aims straight into the core data, so a write through it changes the stored count at
// once. Null means that no core data is loaded or that the type is not kept there.
int* CoreCounterOf(PlayerResourceType type) {
    SavedDataManager::PlayerCoreData* core = SavedDataManager::playerCoreData();
    if (!core)
        return nullptr;
    switch (type) {
        case PlayerResourceType::DashPoint:
            return &core->dashPoints;
        case PlayerResourceType::PrimaryCurrency:
            return &core->primaryCurrencyAmount;
        case PlayerResourceType::PremiumCurrency:
            return &core->premiumCurrencyAmount;
        case PlayerResourceType::RaiseWallCount:
            return &core->raiseWallCount;
        case PlayerResourceType::CoinShowerCount:
            return &core->coinShowerCount;
        case PlayerResourceType::DropGiantCount:
            return &core->dropGiantCount;
        case PlayerResourceType::VIPPoints:
            return &core->vipPoints;
        case PlayerResourceType::SlotMachineSpins:
            return &core->slotMachineSpins;
        case PlayerResourceType::BadgeStars:
            return &core->badgStars;
        case PlayerResourceType::CraftingItemCommon:
            return &core->craftingItemCommon;
        case PlayerResourceType::CraftingItemUncommon:
            return &core->craftingItemUncommon;
        case PlayerResourceType::CraftingItemRare:
            return &core->craftingItemRare;
        case PlayerResourceType::CraftingItemSuperRare:
            return &core->craftingItemSuperRare;
        case PlayerResourceType::ScratchOffTokens:
            return &core->scratchOffTokens;
        case PlayerResourceType::LotteryTokens:
            return &core->lotteryTokens;
        default:
            return nullptr;
    }
}

// Marks the types stored in the save record. The switches in ReadStored and WriteStored must list
// the same types; one missing there would fall to their default branch and count as not stored.
bool IsSaveField(PlayerResourceType type) {
    return type == PlayerResourceType::SpinWheelSpins || type == PlayerResourceType::UpgradePoint ||
           type == PlayerResourceType::SpinWheelPrizes || type == PlayerResourceType::QuestTokens;
}

// A reason without a declared name gives an empty string, not its number.
std::string ReasonName(PlayerResourceChangeType reason) {
    return std::string(EnumName(reason));
}

}  // namespace

// Adds in 64 bits, where the sum of two ints cannot overflow, then clamps: 2147483647 + 5 makes
// 2147483652 and is held at 2147483647. Zero is no floor, so 3 with a delta of -5 gives -2.
int PlayerStats::SaturatingAdd(int counter, int delta) {
    const long long sum = static_cast<long long>(counter) + delta;
    constexpr long long kMax = std::numeric_limits<int>::max();
    constexpr long long kMin = std::numeric_limits<int>::min();
    if (sum > kMax || sum < kMin) {
        Log::Warning("PlayerStats: an amount reached the limit of its counter and was held there");
        return static_cast<int>(std::clamp(sum, kMin, kMax));
    }
    return static_cast<int>(sum);
}

// Nothing means that the type has no store or that its store is not loaded. That differs from a
// stored 0, and PlainAdd relies on the difference to avoid writing a sum based on a missing count.
std::optional<int> PlayerStats::ReadStored(PlayerResourceType type) {
    // The progression module answers for VIP points when it exists; without it the core counter
    // below is read.
    if (type == PlayerResourceType::VIPPoints) {
        const Progression* progression = Progression::Instance();
        if (progression)
            return progression->CurrentVIPPoints();
    }
    if (int* counter = CoreCounterOf(type))
        return *counter;
    if (!IsSaveField(type))
        return std::nullopt;
    SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    if (!save)
        return std::nullopt;
    const auto& record = save->record();
    switch (type) {
        case PlayerResourceType::SpinWheelSpins:
            return record.spinwheelspins();
        case PlayerResourceType::UpgradePoint:
            return record.upgradepoints();
        case PlayerResourceType::SpinWheelPrizes:
            return record.spinwheelprizes();
        case PlayerResourceType::QuestTokens:
            return record.questtokens();
        default:
            return std::nullopt;
    }
}

// Stores the amount as given, without a range check; callers limit it first. False means that
// nothing was changed.
bool PlayerStats::WriteStored(PlayerResourceType type, int amount) {
    if (int* counter = CoreCounterOf(type)) {
        *counter = amount;
        return true;
    }
    SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    if (!save || !IsSaveField(type))
        return false;
    auto& record = save->record();
    switch (type) {
        case PlayerResourceType::SpinWheelSpins:
            record.set_spinwheelspins(amount);
            break;
        case PlayerResourceType::UpgradePoint:
            record.set_upgradepoints(amount);
            break;
        case PlayerResourceType::SpinWheelPrizes:
            record.set_spinwheelprizes(amount);
            break;
        case PlayerResourceType::QuestTokens:
            record.set_questtokens(amount);
            break;
        default:
            return false;
    }
    return true;
}

// A failed read and a failed write end in the same error. The order of the test matters: the
// stored value is used only after it is known to exist.
void PlayerStats::PlainAdd(PlayerResourceType type, int amount) {
    const std::optional<int> stored = ReadStored(type);
    if (!stored || !WriteStored(type, SaturatingAdd(*stored, amount)))
        Log::Error(std::string("PlayerStats: no save is loaded; a change of ") + std::string(EnumName(type)) +
                   " was not stored");
}

int PlayerStats::GetAmount(PlayerResourceType type) {
    if (std::optional<int> stored = ReadStored(type))
        return *stored;
    // Separates a count that cannot be read now from a type without a counter. With no save
    // loaded, SpinWheelSpins gives 0, while SeasonalPoints gives -1 at all times.
    const bool kept = CoreCounterOf(type) || IsSaveField(type) || type == PlayerResourceType::VIPPoints;
    return kept ? 0 : -1;
}

// Overwrites the count without raising the change event or sending analytics, unlike a change
// through AddAmount.
void PlayerStats::SetAmount(PlayerResourceType type, int amount) {
    if (!WriteStored(type, amount))
        Log::Error(std::string("PlayerStats: cannot set ") + std::string(EnumName(type)));
}

// The two unnamed text arguments are ignored. The event follows the handler and carries the
// requested delta, even when a limit let less of it into the store, so a listener that needs the
// real count should read it with GetAmount.
void PlayerStats::AddAmount(PlayerResourceType type, int delta, PlayerResourceChangeType reason,
                            const std::optional<std::string>&, const std::optional<std::string>&) {
    switch (type) {
        case PlayerResourceType::DashPoint:
            AddToDashPoints(delta, reason);
            break;
        case PlayerResourceType::PrimaryCurrency:
            AddToPrimaryCurrency(delta, reason);
            break;
        case PlayerResourceType::PremiumCurrency:
            AddToPremiumCurrency(delta, reason);
            break;
        case PlayerResourceType::RaiseWallCount:
            AddToRaiseWallCount(delta, reason);
            break;
        case PlayerResourceType::CoinShowerCount:
            AddToCoinShowerCount(delta, reason);
            break;
        case PlayerResourceType::DropGiantCount:
            AddToDropGiantCoinCount(delta, reason);
            break;
        case PlayerResourceType::SpinWheelSpins:
            AddToSpinWheelSpins(delta, reason);
            break;
        case PlayerResourceType::VIPPoints:
            AddToVIPPoints(delta, reason);
            break;
        case PlayerResourceType::UpgradePoint:
            AddToPotionCount(delta, reason);
            break;
        case PlayerResourceType::SlotMachineSpins:
            AddToSlotSpins(delta, reason);
            break;
        case PlayerResourceType::BadgeStars:
            AddToBadgeStars(delta, reason);
            break;
        case PlayerResourceType::ScratchOffTokens:
            AddToScratchOffTokens(delta, reason);
            break;
        case PlayerResourceType::LotteryTokens:
            AddToLotteryTokens(delta, reason);
            break;
        case PlayerResourceType::QuestTokens:
            AddToQuestTokens(delta, reason);
            break;
        default:
            break;  // not kept by the wallet, or kept but not changed through it (crafting, prizes)
    }
    // The default branch arrives here too, so listeners are also told of types that the switch
    // leaves unchanged.
    if (!on_player_resource_changed_event.empty())
        on_player_resource_changed_event.Raise(type, delta, reason);
}

void PlayerStats::AddToDashPoints(int amount, PlayerResourceChangeType) {
    const std::optional<int> old_value = ReadStored(PlayerResourceType::DashPoint);
    if (!old_value) {
        PlainAdd(PlayerResourceType::DashPoint, amount);  // logs the missing save
        return;
    }
    // Both stage states must be taken before the write. Read after it, they would equal the new
    // states and no stage would count as newly reached.
    const bool first_before = DashPointStages::IsFirstStageComplete();
    const bool second_before = DashPointStages::IsSecondStageComplete();
    // The sum is saturated first and capped second, so a huge gain cannot wrap to a negative
    // number and slip under the cap.
    WriteStored(PlayerResourceType::DashPoint, std::min(SaturatingAdd(*old_value, amount), kMaxDashPoints));
    LogDashStageAnalytics(first_before, second_before);
}

namespace {
// With no current shell the day counts as a later one, so the first-day event is left out.
bool IsFirstDay() {
    const GameShell* game = GameShell::Current();
    return game && game->IsFirstDay();
}
}  // namespace

// Logs a stage only when this change crossed its target. With a target of 50, going from 40 to 60
// logs it and going from 60 to 70 does not; falling below 50 and reaching it again logs it again.
// The stages are tested separately, so one large gain can log both.
void PlayerStats::LogDashStageAnalytics(bool first_before, bool second_before) {
    FlurryAnalysis* analytics = FlurryAnalysis::Instance();
    if (!analytics)
        return;
    if (!first_before && DashPointStages::IsFirstStageComplete()) {
        if (IsFirstDay())
            analytics->LogFirstDayQuestCompleteEventByGroupID(std::string("Dash1"));
        // Sent on every crossing, so a crossing on the first day sends both events.
        analytics->LogRepeatQuestCompleteEventByType("DailyDash1");
    }
    if (!second_before && DashPointStages::IsSecondStageComplete()) {
        if (IsFirstDay())
            analytics->LogFirstDayQuestCompleteEventByGroupID(std::string("Dash2"));
        analytics->LogRepeatQuestCompleteEventByType("DailyDash2");
    }
}

// Besides storing the change, follows spells without coins through s_record_no_coin_action. Going
// from 5 to 0 opens a spell and logs it; a later gain of 20 closes it and logs the reason for that
// gain.
void PlayerStats::AddToPrimaryCurrency(int amount, PlayerResourceChangeType reason) {
    // Read before PlainAdd, because the test for running out needs the count from before the
    // change.
    const std::optional<int> old_value = ReadStored(PlayerResourceType::PrimaryCurrency);
    PlainAdd(PlayerResourceType::PrimaryCurrency, amount);
    if (!old_value)
        return;
    // Read back, not computed, so that the tests see the count after saturation.
    const int new_value = GetAmount(PlayerResourceType::PrimaryCurrency);
    FlurryAnalysis* analytics = FlurryAnalysis::Instance();
    // Needs a fall from at least 1 to exactly 0, so a change of 0 on an empty wallet does not open
    // a spell.
    if (new_value == 0 && *old_value >= 1 && !s_record_no_coin_action) {
        // Set outside the analytics check, so the spell is followed even when there is no
        // analytics object.
        s_record_no_coin_action = true;
        if (analytics) {
            analytics->LogFistNoCounCounter();
            analytics->LogEveryTimeNoCounCounter();
        }
    } else if (new_value >= 1 && s_record_no_coin_action) {
        // Cleared at the first gain that brings the count to 1 or more, so later gains are not
        // logged until the coins run out again.
        s_record_no_coin_action = false;
        if (analytics) {
            analytics->LogFirstNoCoinAction(ReasonName(reason));
            analytics->LogEveryTimeNoCoinAction(ReasonName(reason));
        }
    }
}

// The reason is ignored here and in the other adders that only forward to PlainAdd, which
// saturates the sum and logs a missing save.
void PlayerStats::AddToPremiumCurrency(int amount, PlayerResourceChangeType) {
    PlainAdd(PlayerResourceType::PremiumCurrency, amount);
}
void PlayerStats::AddToRaiseWallCount(int amount, PlayerResourceChangeType) {
    PlainAdd(PlayerResourceType::RaiseWallCount, amount);
}
void PlayerStats::AddToCoinShowerCount(int amount, PlayerResourceChangeType) {
    PlainAdd(PlayerResourceType::CoinShowerCount, amount);
}
void PlayerStats::AddToDropGiantCoinCount(int amount, PlayerResourceChangeType) {
    PlainAdd(PlayerResourceType::DropGiantCount, amount);
}
void PlayerStats::AddToSpinWheelSpins(int amount, PlayerResourceChangeType) {
    PlainAdd(PlayerResourceType::SpinWheelSpins, amount);
}
// Bypasses PlainAdd, because ReadStored also takes VIP points from the progression module when it
// exists. Without the module the change is dropped with an error and the core counter stays as it
// was.
void PlayerStats::AddToVIPPoints(int amount, PlayerResourceChangeType) {
    if (Progression* progression = Progression::Instance())
        progression->AddToVIPPoints(amount);
    else
        Log::Error("PlayerStats: VIP points need the progression module; the change was not stored");
}
// The potion count is the UpgradePoint resource, held in the save record.
void PlayerStats::AddToPotionCount(int amount, PlayerResourceChangeType) {
    PlainAdd(PlayerResourceType::UpgradePoint, amount);
}
void PlayerStats::AddToSlotSpins(int amount, PlayerResourceChangeType) {
    PlainAdd(PlayerResourceType::SlotMachineSpins, amount);
}
void PlayerStats::AddToBadgeStars(int amount, PlayerResourceChangeType) {
    PlainAdd(PlayerResourceType::BadgeStars, amount);
}
void PlayerStats::AddToScratchOffTokens(int amount, PlayerResourceChangeType) {
    PlainAdd(PlayerResourceType::ScratchOffTokens, amount);
}
void PlayerStats::AddToLotteryTokens(int amount, PlayerResourceChangeType) {
    PlainAdd(PlayerResourceType::LotteryTokens, amount);
}
void PlayerStats::AddToQuestTokens(int amount, PlayerResourceChangeType) {
    PlainAdd(PlayerResourceType::QuestTokens, amount);
}

// The way to change crafting counts, since AddAmount has no case for them. It raises no event, and
// a type other than the four listed is ignored without a log line.
void PlayerStats::AddToCraftingKey(int amount, PlayerResourceChangeType, PlayerResourceType type) {
    switch (type) {
        case PlayerResourceType::CraftingItemCommon:
        case PlayerResourceType::CraftingItemUncommon:
        case PlayerResourceType::CraftingItemRare:
        case PlayerResourceType::CraftingItemSuperRare:
            PlainAdd(type, amount);
            break;
        default:
            break;
    }
}

bool PlayerStats::OnCreated() {
    if (!Module<PlayerStats>::OnCreated())
        return false;
    // Indexes the resources by type for the lookups below. Null entries are skipped, and of two
    // resources with the same type the later one stays.
    for (const auto& resource : m_player_resources)
        if (resource)
            m_player_resources_dic[resource->player_resource_type] = resource;
    return true;
}

void PlayerStats::AttemptToInitialize() {
    Module<PlayerStats>::AttemptToInitialize();
    Log::Debug("todo load saved player stats");
}

// Logs an error on a miss; FindNamed is the silent lookup for callers that have a fallback. The
// returned pointer is not an owning one.
PlayerResource* PlayerStats::GetResource(PlayerResourceType type) const {
    auto it = m_player_resources_dic.find(type);
    if (it == m_player_resources_dic.end() || !it->second) {
        Log::Error("Player Resources type: " + std::string(EnumName(type)) + "donesn't exit!");
        return nullptr;
    }
    return it->second.get();
}

// A scene resource wins even when its name is empty, as only a missing resource leads to the
// table. When both lack the type, FindNameRow logs the miss and the result is nothing.
std::optional<std::string> PlayerStats::GetNameSingular(PlayerResourceType type) const {
    if (const PlayerResource* resource = FindNamed(type))
        return resource->name_singular;
    if (auto row = FindNameRow(type))
        return row->name_singular;
    return std::nullopt;
}

// Follows the same order as GetNameSingular, so both forms of a name come from the same source.
std::optional<std::string> PlayerStats::GetNamePlural(PlayerResourceType type) const {
    if (const PlayerResource* resource = FindNamed(type))
        return resource->name_plural;
    if (auto row = FindNameRow(type))
        return row->name_plural;
    return std::nullopt;
}

// A miss is not logged here, because the configuration table may still supply the name.
const PlayerResource* PlayerStats::FindNamed(PlayerResourceType type) const {
    auto it = m_player_resources_dic.find(type);
    return it == m_player_resources_dic.end() ? nullptr : it->second.get();
}

// Treats an entry with a null row as a miss. GetResource is called for its error line alone and
// its result is dropped; by then FindNamed has already failed for the type.
RowPtr<PlayerResourceData> PlayerStats::FindNameRow(PlayerResourceType type) const {
    auto it = DataManager::playerResourceDataDic.find(type);
    if (it != DataManager::playerResourceDataDic.end() && it->second)
        return it->second;
    GetResource(type);  // reports the miss
    return nullptr;
}

// Resets the event and the no-coin flag together. A flag left set would hide the next time the
// coins run out and make the next gain look like the end of a spell.
void PlayerStats::ResetStatics() {
    on_player_resource_changed_event.Clear();
    s_record_no_coin_action = false;
}
