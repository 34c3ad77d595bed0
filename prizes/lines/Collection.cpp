/*
 * Turns the four prize counts of a line into a completed tier and carries that tier into events
 * and the player save. `init` must succeed first: it finds the row and the save key, loads the
 * stored limit and counts, and only then marks the line started. Later count changes go through
 * `set_prize_count` into `update_tier`, which caps the tier the counts earn by the limit that
 * `unlock_available_tiers` raises. Current counts and the limit live in `PlayerPrefs`, lifetime
 * highs and flags in the player save. The rest handles selling and the drop offer, bought with
 * premium currency or earned by a video.
 */
#include "prizes/lines/Collection.h"

#include <algorithm>

#include "app/host/FlurryAnalysis.h"
#include "app/host/Platform.h"
#include "data/config/DataManager.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "data/rows/IncentVideoPlacement.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "machine/core/CurrentMachineIdentifier.h"
#include "prizes/lines/Prize.h"
#include "prizes/lines/PrizeHooks.h"
#include "prizes/lines/PrizeManager.h"
#include "prizes/lines/PrizelineSpawnPremiumItem.h"

namespace {
constexpr const char* kPrizesSoldKey = "PrizesSold";

SavedDataManager::PlayerSave* Save() {
    return SavedDataManager::playerSave();
}
int SaveInt(const std::string& key, int fallback) {
    const auto* save = Save();
    return save ? save->get_int(key, fallback) : fallback;
}
void SetSaveInt(const std::string& key, int value) {
    if (auto* save = Save())
        save->set_int(key, value);
}
bool SaveHas(const std::string& key) {
    const auto* save = Save();
    return save && save->has_key(key, SaveKeyType::Other);
}
}  // namespace

// With the key word "X", the suffix "2" gives "collectable.X.2" for a count, "2HighestLifetime"
// its lifetime high and "::HighestLifetime" the high of the tier. Changing the pattern would cut
// players off from their stored progress.
std::string Collection::Key(const std::string& suffix) const {
    return "collectable." + m_save_key + "." + suffix;
}

// `m_started` stays false on both failure paths and the listener is added after them, so a failed
// call can be repeated without registering twice.
bool Collection::init() {
    if (m_started)
        return true;
    m_data = DataManager::GetCollectionDataByID(m_prize_line_identifier);
    if (!m_data) {
        engine::Log::Error("Collection: no CollectionData row for the prize line \"" +
                           m_prize_line_identifier + "\"; the line stays closed");
        m_is_available = false;
        return false;
    }
    m_data->Initialize();
    m_save_key = m_data->SaveKey();
    if (m_save_key.empty()) {
        // Without its own key word the line would read and write another line's counts.
        engine::Log::Error("Collection: the prize line \"" + m_prize_line_identifier +
                           "\" has no save key word; the line stays closed");
        m_is_available = false;
        return false;
    }
    const auto* save = Save();
    m_show_new_badge = save && save->get_bool(Key("::ShowBadge"), false);
    PrizeManager::on_prize_collected_event.Add(this, &Collection::on_prize_collected_listener);
    m_is_available = true;
    m_unlock_level = m_data->unlock_level;
    load();
    // Needs `load` first, since the held prizes are counted here. No unlocked flag is stored; a
    // line below its level starts open when it holds at least one prize.
    m_is_unlocked = Progression::CurrentPlayerLevel() >= m_unlock_level || NumCollectedPrizes() > 0;
    m_rarity_counts.clear();
    for (Rarity rarity : {Rarity::Common, Rarity::Uncommon, Rarity::Rare, Rarity::SuperRare})
        m_rarity_counts[rarity] = 0;
    for (const auto& prize : ItemTemplates)
        if (const Prize* p = prize.get())
            ++m_rarity_counts[p->Rarity()];
    m_started = true;
    return true;
}

void Collection::OnDestroy() {
    PrizeManager::on_prize_collected_event.RemoveAll(this);
}

void Collection::load() {
    // The limit has to be in place before the counts, because each loaded count runs
    // `update_tier`, which caps by it. `PlayerPrefs` wins over the player save, whose value is
    // copied across when `PlayerPrefs` has none.
    if (!m_loaded_tier_unlock_level) {
        const std::string limit_key = Key("::CurrentUnlockedTier");
        if (engine::PlayerPrefs::HasKey(limit_key)) {
            m_tier_limit = engine::PlayerPrefs::GetInt(limit_key, 0);
        } else {
            m_tier_limit = SaveInt(limit_key, 0);
            engine::PlayerPrefs::SetInt(limit_key, m_tier_limit);
        }
        // Keeps a stored limit within the current table: 5 with three tiers becomes 3.
        m_tier_limit = std::clamp(m_tier_limit, 0, NumTiers());
        const std::string available_key = Key("::TierUnlockAvailable");
        if (SaveHas(available_key))
            m_available_tier_unlock_level = SaveInt(available_key, m_available_tier_unlock_level);
        m_loaded_tier_unlock_level = true;
    }
    bool found = false;
    for (int i = 0; i < kPrizesPerLine; ++i) {
        const std::string key = Key(std::to_string(i));
        if (engine::PlayerPrefs::HasKey(key)) {
            set_prize_count(i, engine::PlayerPrefs::GetInt(key, 0), false);
            found = true;
        } else if (SaveHas(key)) {
            set_prize_count(i, SaveInt(key, 0), false);
            engine::PlayerPrefs::SetInt(key, m_prize_counts[static_cast<size_t>(i)]);
            found = true;
        }
    }
    // `set_prize_count` has already recomputed the tier for each count found, so only a line with
    // no stored counts still needs this call.
    if (!found)
        update_tier(false);
    const auto* save = Save();
    m_is_prizeline_spawn_offer_active =
        save && save->get_bool("Prizeline." + m_save_key + ".IsPrizelineSpawnOfferActive", false);
}

// ---- reads ----

int Collection::NumTiers() const {
    return m_data ? static_cast<int>(m_data->TierRequirementsData().size()) : 0;
}

const Collection::TierData* Collection::TierAt(int index) const {
    if (!m_data || index < 0 || index >= NumTiers())
        return nullptr;
    return &m_data->TierRequirementsData()[static_cast<size_t>(index)];
}

void Collection::set_ShowNewBadge(bool show) {
    if (show == m_show_new_badge)
        return;
    m_show_new_badge = show;
    if (auto* save = Save(); save && !m_save_key.empty())
        save->set_bool(Key("::ShowBadge"), show);
}

void Collection::set_IsPrizeSpawnOfferActive(bool active) {
    if (active == m_is_prizeline_spawn_offer_active)
        return;
    m_is_prizeline_spawn_offer_active = active;
    if (auto* save = Save(); save && !m_save_key.empty())
        save->set_bool("Prizeline." + m_save_key + ".IsPrizelineSpawnOfferActive", active);
    on_prizeline_offer_changed_event.Raise();
}

bool Collection::IsAvailable() const {
    if (!m_started || !m_is_available)
        return false;
    return m_machine_name == SHARED_MACHINE || m_machine_name == CurrentMachineIdentifier();
}

int Collection::NumCollectedPrizes() const {
    int sum = 0;
    for (int count : m_prize_counts)
        sum += count;
    return sum;
}

int Collection::get_prize_count(int index) const {
    return index >= 0 && index < kPrizesPerLine ? m_prize_counts[static_cast<size_t>(index)] : 0;
}

const engine::GameObject* Collection::get_prize_display_template(int index) const {
    return index >= 0 && index < kPrizesPerLine ? ItemDisplayTemplate[static_cast<size_t>(index)].get()
                                                : nullptr;
}

const Prize* Collection::get_template(int index) const {
    return index >= 0 && index < kPrizesPerLine ? ItemTemplates[static_cast<size_t>(index)].get() : nullptr;
}

std::string Collection::get_item_id_from_index(int index) const {
    const Prize* prize = get_template(index);
    return prize ? prize->ItemId() : std::string();
}

int Collection::get_index_from_item_id(const std::string& item_id) const {
    for (int i = 0; i < kPrizesPerLine; ++i)
        if (const Prize* prize = get_template(i); prize && prize->ItemId() == item_id)
            return i;
    return -1;
}

const engine::GameObject* Collection::get_template_by_item_id(const std::string& item_id) const {
    const Prize* prize = get_template(get_index_from_item_id(item_id));
    return prize ? prize->gameObject() : nullptr;
}

bool Collection::contains_rarity(Rarity rarity) const {
    for (int i = 0; i < kPrizesPerLine; ++i)
        if (const Prize* prize = get_template(i); prize && prize->Rarity() == rarity)
            return true;
    return false;
}

int Collection::get_rarity_count(Rarity rarity) const {
    const auto it = m_rarity_counts.find(rarity);
    return it == m_rarity_counts.end() ? 0 : it->second;
}

int Collection::get_total_prizes_ever_collected(int index) const {
    return SaveInt(Key(std::to_string(index) + "HighestLifetime"), 0);
}

int Collection::get_highest_tier_ever_completed() const {
    return SaveInt(Key("::HighestLifetime"), 0);
}

// Works from the smallest count and ignores the tier table: counts 3, 2, 4, 2 give 2, or 1 when
// the limit is 1. `update_tier` compares the counts with the table instead.
int Collection::calculate_tier_from_counts() const {
    const int smallest = *std::min_element(m_prize_counts.begin(), m_prize_counts.end());
    return std::min(smallest, m_tier_limit);
}

// True for a prize that is held and ties for the smallest count: with counts 2, 3, 2, 5 that is
// index 0 and 2.
bool Collection::will_selling_lock_bonus(int index) const {
    const int count = get_prize_count(index);
    return count != 0 && count == *std::min_element(m_prize_counts.begin(), m_prize_counts.end());
}

bool Collection::requirement_met(int tier_index) const {
    const TierData* tier = TierAt(tier_index);
    if (!tier)
        return false;
    for (int i = 0; i < kPrizesPerLine; ++i)
        if (m_prize_counts[static_cast<size_t>(i)] < tier->requiredPrizeCounts[static_cast<size_t>(i)])
            return false;
    return true;
}

// Counts 2, 2, 3, 2 against tiers that ask for 1, 2 and 3 of each meet tiers 0 and 1 and fail tier
// 2, so the result is 2.
int Collection::maximum_eligible_upgrade_tier() const {
    for (int t = 0; t < NumTiers(); ++t)
        if (!requirement_met(t))
            return t;
    // One above the limit, so the cap in `update_tier` lands exactly on the limit when no
    // requirement is left.
    return m_tier_limit + 1;
}

bool Collection::is_tier_limit_increase_available() const {
    // `m_tier` counts completed tiers and, as the table is indexed from 0, is also the index of
    // the next one: at tier 2 the third row is checked.
    return m_tier < NumTiers() && requirement_met(m_tier);
}

bool Collection::IsAffordable() const {
    const TierData* next = TierAt(m_tier);
    return next &&
           PlayerStats::GetAmount(PlayerResourceType::PremiumCurrency) >= next->premiumUpgradeTierCost;
}

// ---- changes ----

void Collection::update_tier(bool fire_tier_change_event) {
    const int old_tier = m_tier;
    const int eligible = maximum_eligible_upgrade_tier();
    // If the counts earn 2 but the limit is 1, the tier stays 1 and level 2 becomes the one
    // `unlock_available_tiers` can open; after that call the limit and the tier are both 2.
    const int new_tier = std::min(eligible, m_tier_limit);
    m_available_tier_unlock_level = new_tier + 1;
    m_tier = new_tier;
    // The prior value only rises, so selling prizes and collecting them again does not announce
    // the same eligibility twice. It rises on silent calls too, which keeps tiers restored by
    // `load` from being announced later.
    if (eligible > m_prior_eligible_tier) {
        m_prior_eligible_tier = eligible;
        if (fire_tier_change_event)
            on_tier_upgrade_eligible_event.Raise(m_prize_line_identifier, new_tier);
    }
    // Raised on every call, even when the tier is unchanged; in this method the flag holds back
    // only the eligibility and level events. A fall in tier raises no level event.
    on_apply_collection_bonus_event.Raise(m_bonus_identifier, new_tier);
    if (old_tier < new_tier && fire_tier_change_event)
        on_prize_bonus_level_changed_event.Raise(m_prize_line_identifier, old_tier, new_tier);
    if (!m_save_key.empty() && SaveInt(Key("::HighestLifetime"), 0) < m_tier)
        SetSaveInt(Key("::HighestLifetime"), m_tier);
    on_update_tier_event.Raise();
    // Runs on silent calls too, so the saved upgrade level follows the tier down as well as up,
    // unlike the lifetime high above.
    if (auto* save = Save(); save && m_data)
        (*save->record().mutable_playerupgradelevelnogc())[static_cast<int>(m_data->upgrade_type)] =
            std::clamp(m_tier, 0, NumTiers());
}

// Changes the count in memory and recomputes the tier, but does not store the count; `save_count`
// must follow for it to last. The value is not range checked here, so `modify_prize_count` rejects
// negative results beforehand.
void Collection::set_prize_count(int index, int value, bool fire_tier_change_event) {
    if (index < 0 || index >= kPrizesPerLine)
        return;
    m_prize_counts[static_cast<size_t>(index)] = value;
    if (fire_tier_change_event)
        on_prize_count_changed_event.Raise();
    update_tier(fire_tier_change_event);
}

void Collection::save_count(int index) {
    const int count = get_prize_count(index);
    engine::PlayerPrefs::SetInt(Key(std::to_string(index)), count);
    const std::string highest = Key(std::to_string(index) + "HighestLifetime");
    if (SaveInt(highest, 0) < count)
        SetSaveInt(highest, count);
}

void Collection::modify_prize_count(const std::string& item_id, int delta) {
    const int index = get_index_from_item_id(item_id);
    if (index < 0 || !m_started)
        return;
    const int count = get_prize_count(index) + delta;
    if (count < 0)
        return;
    set_prize_count(index, count, true);
    save_count(index);
}

void Collection::unlock_collection() {
    if (m_is_unlocked || !m_started)
        return;
    // The limit returns to 0 before `update_tier`, so a newly opened line begins at tier 0
    // whatever its counts. Only a line with an unlock level above 1 opens with a drop offer.
    m_tier_limit = 0;
    set_IsPrizeSpawnOfferActive(m_unlock_level > 1);
    update_tier(false);
    m_is_unlocked = true;
    if (m_machine_name == SHARED_MACHINE || m_machine_name == CurrentMachineIdentifier())
        set_ShowNewBadge(true);
    on_collection_unlocked.Raise(m_prize_line_identifier);
}

void Collection::save_tier_limit() {
    // Until `load` has read the stored limit, a 0 is only the default and must not overwrite it.
    if (!m_loaded_tier_unlock_level && m_tier_limit == 0)
        return;
    engine::PlayerPrefs::SetInt(Key("::CurrentUnlockedTier"), m_tier_limit);
    SetSaveInt(Key("::TierUnlockAvailable"), m_available_tier_unlock_level);
}

void Collection::unlock_available_tiers() {
    if (!m_started)
        return;
    // The available level is one past the current tier, so after the last of three tiers it is 4
    // and the clamp brings it back to 3. This method takes no currency and does not test the
    // counts; with unmet counts the limit can rise while the tier stays.
    m_tier_limit = std::clamp(m_available_tier_unlock_level, 0, NumTiers());
    save_tier_limit();
    update_tier(true);
    on_tier_limit_unlock_event.Raise(m_tier_limit);
}

void Collection::sell_trinket(int index) {
    if (get_prize_count(index) < 1) {
        on_prize_cannot_sell_event.Raise();
    } else {
        modify_prize_count(get_item_id_from_index(index), -1);
        SetSaveInt(kPrizesSoldKey, SaveInt(kPrizesSoldKey, 0) + 1);
        const Prize* prize = get_template(index);
        on_prize_sold_event.Raise(prize ? prize->m_sell_value : 0);
    }
    update_tier(true);
}

void Collection::clear_offer_active() {
    // Finds the line by identifier through the manager, so the flag changes on the registered
    // line; without a manager or a match nothing happens.
    if (PrizeManager* prizes = PrizeManager::Instance())
        if (Collection* line = prizes->find_collection_by_identifier(m_prize_line_identifier))
            line->set_IsPrizeSpawnOfferActive(false);
}

void Collection::on_prizeline_spawn_purchase(const std::function<void()>& on_success) {
    const int cost = PrizelineSpawnPremiumCost();
    if (PlayerStats::GetAmount(PlayerResourceType::PremiumCurrency) < cost) {
        PrizeHooks::Toast("2");
        return;
    }
    PrizelineSpawnPremiumItem* item = PrizelineSpawnPremiumItem::Find();
    if (!item)
        return;
    item->apply_effects(m_prize_line_identifier, false);
    // The callback still sees the balance from before the price is taken.
    if (on_success)
        on_success();
    PlayerStats::AddAmount(PlayerResourceType::PremiumCurrency, -cost,
                           PlayerResourceChangeType::ActivateBonusItem);
    clear_offer_active();
    if (FlurryAnalysis* analytics = FlurryAnalysis::Instance())
        analytics->LogCashEvent("Cash_Toys_GetNow");
}

void Collection::on_prizeline_spawn_watch_video() {
    // The completion handler names this line, so another request meanwhile cannot redirect it.
    Platform::OnVideoAdsSuccessEventOnce = [self = engine::Handle<Collection>(this)] {
        // Clearing the listeners destroys this handler: keep what it needs first.
        const engine::Handle<Collection> line = self;
        ClearVideoListeners();
        // The line can be gone by the time the video ends, hence the check; the listeners are
        // cleared either way.
        if (Collection* requester = line.get())
            requester->on_video_complete_listener();
    };
    // Failing or skipping clears all three handlers, so a leftover success handler cannot reward
    // this line for a later video.
    Platform::OnVideoAdsFailEventOnce = &Collection::ClearVideoListeners;
    Platform::OnVideoAdsSkippedEventOnce = &Collection::ClearVideoListeners;
    PrizeHooks::Video(static_cast<int>(IncentVideoPlacement::PrizelineSpawn), "Ads_Reward_Toys");
}

void Collection::ClearVideoListeners() {
    Platform::OnVideoAdsFailEventOnce = nullptr;
    Platform::OnVideoAdsSuccessEventOnce = nullptr;
    Platform::OnVideoAdsSkippedEventOnce = nullptr;
}

void Collection::on_video_complete_listener() {
    if (PrizelineSpawnPremiumItem* item = PrizelineSpawnPremiumItem::Find())
        item->apply_effects(m_prize_line_identifier, true);
    OnVideoCompleteEvent.Raise();
    clear_offer_active();
    if (FlurryAnalysis* analytics = FlurryAnalysis::Instance())
        analytics->LogADsIncentiveSuccessEvent("Ads_Reward_ToysSuccess");
}

bool Collection::IsPrizeSpawnVideoOfferAvailable() const {
    const PrizelineSpawnPremiumItem* item = PrizelineSpawnPremiumItem::Find();
    return VideoOfferAllowed() && item && item->IsVideoAvailable();
}

// Each started line hears every collected prize and reacts only to its own group;
// `unlock_collection` returns at once when the line is already open.
void Collection::on_prize_collected_listener(ItemCollectable* item, int, bool) {
    if (item && item->GroupId() == m_prize_line_identifier)
        unlock_collection();
}

void Collection::debug_increment_tier() {
    for (int t = 0; t < NumTiers(); ++t) {
        // Only the first unmet tier is filled: if it asks for 1 of each and the counts are 1, 0,
        // 1, 1, just the second count rises, to 1.
        if (requirement_met(t))
            continue;
        const TierData* tier = TierAt(t);
        for (int i = 0; i < kPrizesPerLine; ++i) {
            const int need = tier->requiredPrizeCounts[static_cast<size_t>(i)];
            if (get_prize_count(i) < need) {
                set_prize_count(i, need, false);
                save_count(i);
            }
        }
        break;
    }
    unlock_available_tiers();
    set_IsPrizeSpawnOfferActive(true);
}

std::string Collection::LogTier() const {
    std::string text = "Tier: " + std::to_string(m_tier) + " - TierLimit: " + std::to_string(m_tier_limit) +
                       " - AvailableTierUnlockLevel: " + std::to_string(m_available_tier_unlock_level);
    engine::Log::Info(text);
    return text;
}
