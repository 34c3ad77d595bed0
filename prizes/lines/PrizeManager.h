#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/modules/Module.h"
#include "data/rows/Rarity.h"
#include "engine/core/Core.h"
#include "machine/field/ItemCollectable.h"
#include "machine/field/ItemCollectableID.h"
#include "prizes/lines/Collection.h"
#include "prizes/lines/Prize.h"
#include "prizes/lines/PrizeLineType.h"

class Machine;
class TimedBoostBonusMode;

/// The prize item system: the prize lines of the scene, the candidate prizes of the unlocked lines by
/// line kind and rarity, the choice of a prize (the scripted first prize, a forced queue, then a weighted
/// pick), its placement on the field under the field's cap, and what becomes of a prize that leaves the
/// field: counted into its line when collected, lost in a gutter, dropped when discarded.
class PrizeManager : public Module<PrizeManager> {
    DECLARE_COMPONENT(PrizeManager)
public:
    /// Why a prize was spawned.
    enum class PrizeSpawnType {
        Normal = 0,
        GiantCoinPrizeLineBonus = 1,
        Debug = 2,
        BonusItemPrizeBox = 3,
        RewardPrizeSpawn = 4,
        FeaturedNewPrizeLine = 5,
        FTUE = 6,
        FullMoonTransform = 7,
        FullMoonTransformRevert = 8,
        FullMoonTransformNearMiss = 9,
        ScratchOffReward = 10,
        SpinWheel = 11,
        DailyQuestReward = 12,
        RewardedChest = 13,
        PrizelineSpawn = 14,
    };

    static constexpr engine::Vector3 OUT_OF_BOUNDS_MIN_POINT{-1.3f, -1.1f, -4.5f};
    static constexpr engine::Vector3 OUT_OF_BOUNDS_MAX_POINT{1.3f, 1.5f, 1.6f};
    static constexpr engine::Vector3 DEFAULT_SPAWN_POSITION{0.1865917f, 0.2784545f, -1.350929f};
    static constexpr int DEFAULT_RANDOM_PRIZE_TYPES = static_cast<int>(PrizeLineType::Prize);
    static constexpr int DEFAULT_RANDOM_PRIZE_RARITIES = prize_keys::kAllRarities;
    static constexpr int ALL_PRIZE_TYPES = prize_keys::kAllLineTypes;
    static constexpr int ALL_PRIZE_RARITIES = prize_keys::kAllRarities;
    static constexpr const char* TRINKET_SPAWN_TRANSFORM = "TrinketSpawnTransform";
    static constexpr const char* GOT_PRIZE_ONCE_KEY = "got_prize_once";
    /// A new prize is light and slides forward, then takes its own mass and drag after this long.
    static constexpr float SPAWN_MASS = 0.05f;
    static constexpr float SPAWN_DRAG = 0.05f;
    static constexpr float SPAWN_VELOCITY_Z = -1.15f;
    static constexpr float SPAWN_YAW_DEGREES = 45.0f;
    static constexpr float SPAWN_X_SPREAD = 0.03f;
    static constexpr float EFFECT_SIDE_X = 0.3f;

    // ---- scene data ----
    engine::Handle<engine::GameObject> fx_PrizeSpawn_Left;
    engine::Handle<engine::GameObject> fx_PrizeSpawn_Mid;
    engine::Handle<engine::GameObject> fx_PrizeSpawn_Right;
    std::vector<engine::Handle<Collection>> m_collections;

    // ---- events (raised after the state changed) ----
    /// (metrics id, spawn type, first-session index or -1) after a prize was placed on the field.
    static inline engine::Event<std::string, PrizeSpawnType, int> on_prize_spawned_event;
    static inline engine::Event<Prize*> OnPrizeSpawnedEvent;
    /// (item, XP earned (0), rescued from a gutter): first step of a collection.
    static inline engine::Event<ItemCollectable*, int, bool> on_prize_collected_event;
    static inline engine::Event<ItemCollectable*> OnPrizeReceiveEvent;
    static inline engine::Event<> on_trinket_received_event;
    static inline engine::Event<ItemCollectable*> on_prize_guttered_event;
    /// The first collected prize of a player, with tutorials on: the main page shows its prize and
    /// theme buttons (animated).
    static inline engine::Event<> on_first_prize_collected_event;

    // ---- choice and spawning ----
    /// Room for one more prize: the field holds no more than its limit (so it may reach limit + 1).
    bool CanSpawnPrize() const;
    /// The prize limit of the field: the upgrade value, doubled (by the multiplier) in bonus mode.
    float PrizeLimit() const;
    /// A random prize of any line when `CanSpawnPrize`; else none.
    Prize* spawn_random_prize_within_limits(const std::string& machine, PrizeSpawnType type);
    /// A `Normal` spawn takes the next scripted first prize while there is one; otherwise a prize of
    /// the allowed line kinds and rarities (0: the defaults) is picked and placed. None when nothing fits.
    Prize* spawn_random_prize(const std::string& machine, PrizeSpawnType type, PrizeLineType allowed_types,
                              Rarity allowed_rarities, bool use_random_spawn_location);
    /// The pick: the first forced entry among the candidates (taken off the queue), else a weighted
    /// random one. None without a candidate or when every weight is 0.
    const Prize* get_random_prize(const std::string& machine, int allowed_types, int allowed_rarities);
    bool has_available_prizes_for_specification(int allowed_types, int allowed_rarities) const;
    const Prize* get_specific_prize(const ItemCollectableID& id) const;
    /// Prize `index` (0..3) of the first line with that id.
    engine::GameObject* spawn_specific_prize(const std::string& line_id, int index, PrizeSpawnType type,
                                             bool use_random_spawn_location,
                                             const engine::Transform* marker = nullptr);
    engine::GameObject* spawn_specific_prize_by_item(const std::string& line_id, const std::string& item_id,
                                                     PrizeSpawnType type, bool use_random_spawn_location);
    /// The prize of a data id (pending prize rewards come this way).
    engine::GameObject* spawn_specific_prize(const std::string& data_id, PrizeSpawnType type,
                                             bool use_random_spawn_location);
    const Prize* GetPrizeTemplateByDataID(const std::string& data_id) const;
    /// The display model of a prize (for the interface); none, logged with the id, when there is none.
    const engine::GameObject* GetPrizeTemplateForDisplay(const std::string& data_id) const;
    /// A uniformly random prize of a line having a rarity bit in common with `rarity`; none for an
    /// unknown line or a line without such a prize.
    const Prize* get_random_prize_template_for_group(const std::string& line_id, PrizeSpawnType type,
                                                     Rarity rarity) const;

    // ---- forced queue ----
    void queue_specific_prize(const std::string& line_id, int index);
    void queue_all_available_prizes();
    void clear_forced_prize_queue() { m_pending_forced_prize_spawns.clear(); }
    int NumPendingForcedSpawns() const { return static_cast<int>(m_pending_forced_prize_spawns.size()); }

    // ---- queries ----
    std::vector<Collection*> Collections() const;
    bool HasSpawnedBefore() const { return m_has_spawned_a_prize; }
    int NumTierAvailableCollection() const;
    Collection* find_collection_by_identifier(const std::string& line_id) const;
    Collection* find_collection_by_bonus_identifier(const std::string& bonus_id) const;
    Collection* find_collection_with_highest_sort_weight() const;
    static std::string convert_type_rarity_int_to_string(int key) { return prize_keys::TypeRarityText(key); }
    static std::string convert_type_rarity_int_to_string(const std::string& key);
    /// The number of prizes in the candidate list of a key (line kind OR rarity).
    int CandidateCount(int key) const;
    /// The bonus-mode boost, found at set-up.
    const TimedBoostBonusMode* BonusMode() const { return m_timed_boost_bonus_mode; }

    // ---- item system callbacks ----
    void collect_item(ItemCollectable* item);
    void gutter_item(ItemCollectable* item);
    void discard_item(ItemCollectable* item);
    ItemCollectable* create_item(const std::string& group_id, const std::string& item_id, bool display_only);
    /// A collection of a prize brought back from a gutter: counted like any, flagged as rescued.
    void process_rescued_prize_from_gutter(ItemCollectable* item);
    /// Removes (uncounted) a prize outside the field's box; true when it did.
    bool destroy_if_out_of_bounds(ItemCollectable* item);
    bool redeemed_prize_via_recover_bonus(ItemCollectable*) { return false; }

    // ---- a free prize for a video ----
    /// Offers one random prize for a rewarded video; the prize goes to the pending rewards when the
    /// video completes. A forced entry it would give is taken off the queue only then.
    void WatchVideoGetFreePrize();
    /// The prize the running free-prize offer gives, if any.
    const std::string& OfferedFreePrizeId() const { return m_offered_free_prize; }

    // ---- developer operations ----
    void DebugSpawnPrizes(const std::string& line_id);
    void give_all_prizes_debug(int count, const std::string& machine);
    void unlock_secondary_prize_tiers_debug();
    /// Logs a missing line array or missing lines; the number of problems.
    int validity_checks() const;

    /// Drops every listener of the prize and prize-line events and the installed hooks (a new run).
    static void ResetStatics();

protected:
    void AttemptToInitialize() override;
    void AttemptToTeardown() override;

private:
    void build_template_maps();
    void set_up();
    void refresh_prize_collection();
    void on_post_machine_set_listener(Machine* machine, std::string name);
    void on_level_change_listener(int level, int previous);
    std::vector<const Prize*> candidates(int allowed_types, int allowed_rarities) const;
    /// The index in the forced queue of the entry the pick would take, without taking it; -1 when none.
    int find_forced(const std::vector<const Prize*>& candidates) const;
    Prize* spawn_trinket_from_template(PrizeSpawnType type, const Prize* prize_template, int ftue_index,
                                       bool use_random_spawn_location, const engine::Transform* marker);
    Prize* instantiate(const Prize* prize_template, bool use_random_spawn_location,
                       const engine::Transform* marker);
    void place(Prize* prize, PrizeSpawnType type, bool use_random_spawn_location);
    void play_spawn_effect(const Prize* prize);
    engine::Routine adjust_trinket_properties_routine(engine::Handle<Prize> prize, float mass, float drag);
    /// Collection after the first-collection flag: event, activators, counting, removal.
    void process_collection(ItemCollectable* item, bool rescued);
    void add_to_collection(const std::string& line_id, const std::string& item_id);
    void remove_uncounted(ItemCollectable* item);
    void on_free_prize_video_success();
    void on_free_prize_video_failed();
    void on_free_prize_video_skipped();
    static void clear_video_listeners();

    using PrizeRef = engine::Handle<const Prize>;
    std::map<int, std::vector<PrizeRef>> m_prizes;
    /// The keys of `m_prizes` in the order the pick visits them.
    std::vector<int> m_prize_keys;
    std::vector<int> m_refresh_collection_levels;
    std::vector<PrizeRef> m_pending_forced_prize_spawns;
    bool m_has_spawned_a_prize = false;
    const TimedBoostBonusMode* m_timed_boost_bonus_mode = nullptr;
    std::map<std::string, PrizeRef> prizeTemplatesDic;
    std::map<std::string, engine::Handle<const engine::GameObject>> prizeTemplateForDisplayDic;
    std::string m_offered_free_prize;
    bool m_offered_free_prize_was_forced = false;
};
