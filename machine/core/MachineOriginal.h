#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "machine/core/Machine.h"

namespace engine {
class Material;
}
class ItemStorage;

/// The machine the template carries: its coin templates and their lookups. The special spawn cycle,
/// the rubber-banded choice and the silver conversion on landing live here.
class MachineOriginal : public Machine {
    DECLARE_COMPONENT(MachineOriginal)
public:
    // Scene data: the special coin templates, in the order the coin list holds them.
    engine::Handle<Coin> m_premium_coin_template, m_wall_coin_template, m_silver_coin_template,
        m_silver_burst_template, m_reward_giant_template, m_shower_coin_template, m_giant_coin_template,
        m_slot_spin_coin_template, m_gift_coin_template, m_xp_15_template,
        m_instant_boost_speed_quarro_template, m_instant_boost_giant_coin_shower_template,
        m_instant_boost_mega_push_with_coin_wave_template, m_instant_boost_jackpot_sequence_template,
        m_reward_tower_template;

    /// The base start, then the coin list: the default templates followed by the special ones (empty
    /// entries are left out).
    void Init(float barrier_duration) override;
    Coin* get_random_special_coin_template(bool update_weights) override;
    /// The first coin of the list with the group (and the item id, when given); legacy group names are
    /// translated first ("XP75" is group "XP" item "75", "Gold" is "Basic", ...).
    Coin* get_coin_template_from_type(const std::string& group_id, const std::string& item_id) override;
    void spawn_special() override;
    /// With the silver chance, the landed plain coin is replaced in place by a silver coin.
    Coin* handle_basic_coin_landing_conversion(Coin* landed_coin) override;

    /// Rebuilds the coin list from the template fields (also used by tests that change them).
    void BuildCoinList();

    // ---- the special spawn cycle ----
    static constexpr int SPECIAL_DROP_CYCLE = 3;
    static constexpr int PRIZE_SPAWN_REQUIREMENT = 2;
    /// Above this many coins on the field, with no red coin among them, the reward giant comes.
    static constexpr int REWARD_GIANT_COIN_COUNT = 60;
    static constexpr int ANALYTICS_LEVEL_LIMIT = 50;
    static constexpr const char* PREMIUM_COIN_TYPE = "PremiumCurrency";
    /// The key under which `SpecialSpawnCounts` counts prizes.
    static constexpr const char* PRIZE_SPAWN_KEY = "Prize";

    /// The special-spawn display's material ("_WaveScale", "_WaveOffset", "_ExcludeIndex").
    std::shared_ptr<engine::Material> spawnSpecialMaterial;
    /// A premium conversion was asked for and has not come back yet (never saved).
    bool spawnPremiumCurrencyInProgress = false;
    /// Data id of the coin `DebugSpawnCoin` spawns.
    std::string debug_SpawnCoin;

    void init_default_rubber_banding_coin_weights() override;
    void on_special_coin_spawned_listener(const std::string& coin_type, const std::string& coin_group,
                                          CoinSpawnType spawn_type) override;
    void on_spawn_special_listener() override { spawn_special(); }
    void on_silver_bonus_listener() override;
    /// Shows the picture of `item` on the special-spawn display.
    void UpdateSpecialSpawnDisplay(ItemCollectable* item) override;
    /// Back to the display's idle wave.
    void ResetSpecialSpawnIndicator() override;
    Coin* get_random_special_coin_template_rubberbanded(bool update_weights);
    /// The XP coins of the coin list whose prerequisites are met, in list order.
    std::vector<Coin*> get_available_xp_coin_types() const;
    /// Spawns the coin of `debug_SpawnCoin` at a random marker (a developer action).
    void DebugSpawnCoin();
    /// The display's picture for an item: a prize by its group, any other item by its data id.
    static int SpecialSpawnPictureIndex(const ItemCollectable* item);
    /// Special spawns of this run by the group of the coin they made ("Prize" for prizes).
    const std::map<std::string, int>& SpecialSpawnCounts() const { return m_special_spawn_counts; }

private:
    /// Steps 0 and 1 of the cycle (and a refused prize): the scripted coin first, else the chosen one.
    void convert_for_special_spawn(int specials, int reds, float allowance, const ItemStorage* storage);

    std::map<std::string, int> m_special_spawn_counts;
};
