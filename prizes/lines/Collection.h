#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/config/TableTypes.h"
#include "data/rows/CollectionData.h"
#include "engine/core/Core.h"
#include "prizes/lines/PrizeLineType.h"

class Prize;
class ItemCollectable;

/// One prize line: four prizes, how many of each the player holds, how many of its tiers those counts
/// complete (capped by the tiers the player has paid for) and its drop offer. The tier is written as the
/// level of the line's upgrade, so collecting and paying raise that tuning value.
class Collection : public engine::Component {
    DECLARE_COMPONENT(Collection)
public:
    static constexpr int kPrizesPerLine = 4;
    static constexpr const char* SHARED_MACHINE = "Shared";
    using TierData = CollectionData::TierData;

    // ---- scene data ----
    std::string m_machine_name = SHARED_MACHINE;
    std::string m_prize_line_identifier;
    PrizeLineType m_prize_line_type = PrizeLineType::Prize;
    std::string m_bonus_identifier;
    int m_sort_priority = 0;
    std::array<engine::Handle<Prize>, kPrizesPerLine> ItemTemplates;
    std::array<engine::Handle<engine::GameObject>, kPrizesPerLine> ItemDisplayTemplate;

    // ---- events shared by all lines ----
    static inline engine::Event<std::string, int, int>
        on_prize_bonus_level_changed_event;                                        ///< (line, old, new)
    static inline engine::Event<std::string, int> on_tier_upgrade_eligible_event;  ///< (line, tier)
    static inline engine::Event<int> on_prize_sold_event;                          ///< (sell value)
    static inline engine::Event<> on_prize_cannot_sell_event;
    static inline engine::Event<std::string> on_collection_unlocked;                ///< (line)
    static inline engine::Event<std::string, int> on_apply_collection_bonus_event;  ///< (bonus id, tier)
    static inline engine::Event<> on_update_tier_event;
    static inline engine::Event<> on_prizeline_offer_changed_event;
    // ---- events of this line ----
    engine::Event<int> on_tier_limit_unlock_event;  ///< (new tier limit)
    engine::Event<> on_prize_count_changed_event;
    engine::Event<> OnVideoCompleteEvent;

    /// Starts the line from its configuration row and the stored counts. False (and logged) when the
    /// line cannot start: no row for its id, or a save key outside 1..17, which would make it share
    /// keys with another line. A line that did not start is not available anywhere.
    bool init();
    bool IsStarted() const { return m_started; }

    // ---- reads ----
    const RowPtr<CollectionData>& Data() const { return m_data; }
    const std::string& PrizeLineIdentifier() const { return m_prize_line_identifier; }
    const std::string& MachineName() const { return m_machine_name; }
    PrizeLineType LineType() const { return m_prize_line_type; }
    const std::string& BonusIdentifier() const { return m_bonus_identifier; }
    /// The word that names the line in save keys.
    const std::string& SaveKey() const { return m_save_key; }
    int Tier() const { return m_tier; }
    int TierLimit() const { return m_tier_limit; }
    int AvailableTierUnlockLevel() const { return m_available_tier_unlock_level; }
    int UnlockLevel() const { return m_unlock_level; }
    int NumTiers() const;
    const TierData* TierAt(int index) const;
    int PrizelineSpawnPremiumCost() const { return m_data ? m_data->spawn_premium_cost : 0; }
    bool VideoOfferAllowed() const { return m_data && m_data->video_offer_allowed; }
    bool ShowNewBadge() const { return m_show_new_badge; }
    void set_ShowNewBadge(bool show);
    bool IsPrizeSpawnOfferActive() const { return m_is_prizeline_spawn_offer_active; }
    void set_IsPrizeSpawnOfferActive(bool active);
    bool IsAvailable() const;
    bool IsLocked() const { return !m_is_unlocked; }
    int NumCollectedPrizes() const;
    int get_prize_count(int index) const;
    const engine::GameObject* get_prize_display_template(int index) const;
    const Prize* get_template(int index) const;
    /// The item id of prize `index`; empty outside 0..3.
    std::string get_item_id_from_index(int index) const;
    /// -1 when no prize of the line has that item id.
    int get_index_from_item_id(const std::string& item_id) const;
    const engine::GameObject* get_template_by_item_id(const std::string& item_id) const;
    bool contains_rarity(Rarity rarity) const;
    int get_rarity_count(Rarity rarity) const;
    int get_total_prizes_ever_collected(int index) const;
    int get_highest_tier_ever_completed() const;
    /// The smallest of the four counts, at most the tier limit.
    int calculate_tier_from_counts() const;
    bool will_selling_lock_bonus(int index) const;
    /// The index of the first tier whose requirement the counts do not meet; `TierLimit` + 1 when all are.
    int maximum_eligible_upgrade_tier() const;
    /// The next tier's requirement is met (and there is a next tier).
    bool is_tier_limit_increase_available() const;
    /// There is a next tier and the premium currency held pays for it.
    bool IsAffordable() const;
    /// `SortWeight`: the sort priority, 1000 lower while locked.
    int SortWeight() const { return m_sort_priority - (m_is_unlocked ? 0 : 1000); }

    // ---- changes ----
    /// Adds `delta` to the count of the prize with that item id (an unknown id, or a count that would
    /// go below 0, changes nothing) and stores it.
    void modify_prize_count(const std::string& item_id, int delta);
    void set_prize_count(int index, int value, bool fire_tier_change_event);
    void unlock_collection();
    void update_tier(bool fire_tier_change_event);
    /// Opens the next tier (the one the counts reached) and stores the new limit.
    void unlock_available_tiers();
    void sell_trinket(int index);
    void clear_offer_active();
    /// Buys the line's four-prize drop for its premium price: too little premium currency shows toast
    /// "2" and changes nothing; without the drop item nothing is charged. The drop is queued, then
    /// `on_success` runs, the price is charged and the offer ends.
    void on_prizeline_spawn_purchase(const std::function<void()>& on_success);
    /// Asks for a rewarded video that earns one prize of this line; the request keeps the line itself.
    void on_prizeline_spawn_watch_video();
    /// The video of this line's drop completed: one prize queued, the offer ended.
    void on_video_complete_listener();
    bool IsPrizeSpawnVideoOfferAvailable() const;
    /// Raises every count of the first unmet tier to its requirement, unlocks it and offers a drop.
    void debug_increment_tier();
    std::string LogTier() const;

    void OnDestroy() override;

private:
    void load();
    void save_tier_limit();
    void save_count(int index);
    static void ClearVideoListeners();
    void on_prize_collected_listener(ItemCollectable* item, int xp, bool rescued);
    bool requirement_met(int tier_index) const;
    std::string Key(const std::string& suffix) const;

    RowPtr<CollectionData> m_data;
    std::string m_save_key;
    bool m_started = false;
    bool m_show_new_badge = false;
    bool m_loaded_tier_unlock_level = false;
    std::array<int, kPrizesPerLine> m_prize_counts{};
    std::map<Rarity, int> m_rarity_counts;
    bool m_is_available = true;
    bool m_is_unlocked = false;
    bool m_is_prizeline_spawn_offer_active = false;
    int m_prior_eligible_tier = 0;
    int m_available_tier_unlock_level = 1;
    int m_tier = 0;
    int m_tier_limit = 0;
    int m_unlock_level = 0;
};
