/*
 * Drops coins of one template into the current machine and names the reward after that template. A
 * payout resolves machine, amount and template first, then picks a position for each coin, while
 * the rotation is read once and shared by all of them. Forced markers queued beforehand are used
 * up in the order they were added, ahead of random placement.
 */
#include "rewards/delivery/RewardCoinSpawn.h"

#include "machine/coins/Coin.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"

void RewardCoinSpawn::add_force_spawn_transform(engine::Transform* marker) {
    if (marker)
        m_force_spawn_transforms.emplace_back(marker);
}

const std::string* RewardCoinSpawn::cached_display_name() const {
    if (!m_cached_display_name) {
        // Asked again until the machine knows the template.
        Machine* machine = MachineManager::CurrentMachine();
        if (Coin* coin_template =
                machine ? machine->get_coin_template_from_type(m_coin_group_id, m_coin_item_id) : nullptr)
            m_cached_display_name = coin_template->DisplayName();
    }
    // Null until a machine has supplied the template; until then both name methods return the
    // component's own names.
    return m_cached_display_name ? &*m_cached_display_name : nullptr;
}

std::string RewardCoinSpawn::NameSingular() const {
    const std::string* name = cached_display_name();
    return name ? *name : m_name_singular;
}

std::string RewardCoinSpawn::NamePlural() const {
    const std::string* name = cached_display_name();
    return name ? *name + "s" : m_name_plural;
}

void RewardCoinSpawn::give_reward_internal(int reward_level) {
    Machine* machine = MachineManager::CurrentMachine();
    const int amount = get_reward_amount(reward_level);
    // Leaving before the loop keeps the queued markers for a later payout.
    if (!machine || amount <= 0)
        return;
    Coin* coin_template = machine->get_coin_template_from_type(m_coin_group_id, m_coin_item_id);
    if (!coin_template)
        return;
    engine::Vector3 position = machine->get_named_transform("GiantItemSpawnTransform")->position();
    const engine::Quaternion rotation = machine->get_named_transform("ItemSpawnTransform")->rotation();
    // The position carries over between turns: with 3 coins, 2 live markers and no random
    // placement, the third coin drops at the second marker.
    for (int i = 0; i < amount; ++i) {
        if (!m_force_spawn_transforms.empty()) {
            const engine::Handle<engine::Transform> marker = m_force_spawn_transforms.front();
            m_force_spawn_transforms.pop_front();
            // A marker destroyed while it waited leaves the position as it was.
            if (marker)
                position = marker->position();
        } else if (m_use_random_spawn_location) {
            if (const engine::Transform* random = machine->get_random_transform({}))
                position = random->position();
        }
        Coin::spawn(coin_template->gameObject(), position, rotation, CoinSpawnType::Reward, false);
    }
}
