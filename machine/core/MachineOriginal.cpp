#include "machine/core/MachineOriginal.h"

#include <utility>

#include "engine/physics/Rigidbody.h"
#include "machine/coins/CoinManager.h"
#include "machine/field/ItemStorage.h"

void MachineOriginal::Init(float barrier_duration) {
    Machine::Init(barrier_duration);
    BuildCoinList();
}

void MachineOriginal::BuildCoinList() {
    m_coin_list.clear();
    auto add = [this](const engine::Handle<Coin>& coin) {
        if (coin.get())  // empty template slots are skipped
            m_coin_list.push_back(coin);
    };
    for (const auto& coin : m_default_coin_template)
        add(coin);
    for (const auto* slot :
         {&m_giant_coin_template, &m_reward_giant_template, &m_premium_coin_template, &m_shower_coin_template,
          &m_silver_coin_template, &m_silver_burst_template, &m_wall_coin_template, &m_xp_15_template,
          &m_slot_spin_coin_template, &m_gift_coin_template, &m_instant_boost_speed_quarro_template,
          &m_instant_boost_giant_coin_shower_template, &m_instant_boost_mega_push_with_coin_wave_template,
          &m_instant_boost_jackpot_sequence_template, &m_reward_tower_template})
        add(*slot);
}

Coin* MachineOriginal::get_random_special_coin_template(bool) {
    // The weighted special-coin choice comes with the special spawn cycle.
    return nullptr;
}

Coin* MachineOriginal::get_coin_template_from_type(const std::string& group_id, const std::string& item_id) {
    if (m_coin_list.empty())
        return nullptr;
    std::string group = group_id;
    std::string item = item_id;
    static const std::pair<const char*, const char*> kLegacyXp[] = {
        {"XP15", "15"},   {"XP30", "30"},   {"XP50", "50"},   {"XP75", "75"},
        {"XP100", "100"}, {"XP125", "125"}, {"XP150", "150"}, {"XP200", "200"}};
    for (const auto& [legacy, xp_item] : kLegacyXp)
        if (group == legacy) {
            group = "XP";
            item = xp_item;
        }
    if (group == "Gold")
        group = "Basic";
    else if (group == "Orange")
        group = "Gift";
    else if (group == "Teal")
        group = "Wall";
    for (const auto& handle : m_coin_list) {
        Coin* coin = handle.get();
        if (coin && coin->GroupId() == group && (item.empty() || coin->ItemId() == item))
            return coin;
    }
    return nullptr;
}

void MachineOriginal::spawn_special() {
    // The special spawn cycle (prizes and special coins) comes with the bonus meter.
}

Coin* MachineOriginal::handle_basic_coin_landing_conversion(Coin* landed_coin) {
    if (!landed_coin || !can_change_basic_to_silver_on_landing())
        return landed_coin;
    Coin* silver = get_coin_template_from_type("Silver", "");
    if (!silver)
        return landed_coin;
    // In place: same pose and motion, the plain coin back to its pool.
    engine::Transform* at = landed_coin->transform();
    const engine::Vector3 position = at->position();
    const engine::Quaternion rotation = at->rotation();
    engine::Vector3 velocity, angular;
    if (const engine::Rigidbody* body = landed_coin->Body()) {
        velocity = body->velocity();
        angular = body->angularVelocity();
    }
    Coin* replacement =
        Coin::spawn(silver->gameObject(), position, rotation, CoinSpawnType::SilverBonus, false);
    if (!replacement)
        return landed_coin;
    if (engine::Rigidbody* body = replacement->Body()) {
        body->set_velocity(velocity);
        body->set_angularVelocity(angular);
    }
    if (CoinManager* coins = CoinManager::Instance())
        coins->remove_coin(landed_coin->gameObject());
    return replacement;
}
