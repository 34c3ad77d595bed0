#pragma once
#include <string>

#include "machine/core/Machine.h"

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
};
