/*
 * Turns the coin count into a friction level and passes on that level's material only when the
 * level changes.
 */
#include "machine/friction/Friction.h"

std::optional<int> Friction::LevelForTotalCoins(int total) {
    // The first threshold above the total wins: 30 coins are not below 30 but are below 40, which
    // gives level 1.
    for (size_t i = 0; i < FRICTION_LEVEL_PER_TOTAL_COINS.size(); ++i)
        if (FRICTION_LEVEL_PER_TOTAL_COINS[i] > total)
            return static_cast<int>(i);
    return std::nullopt;
}

void Friction::set_total_coins(int total) {
    std::optional<int> level = LevelForTotalCoins(total);
    // A field restored with 90 coins or more must still get a level's material.
    if (!level && m_friction_level < 0)
        level = static_cast<int>(FRICTION_LEVEL_PER_TOTAL_COINS.size()) - 1;
    if (!level || *level == m_friction_level)
        return;
    // Recorded even if the material is missing, so later counts in the same level return early.
    m_friction_level = *level;
    const auto index = static_cast<size_t>(*level);
    if (index < m_gameplay_balance_physic_materials.size() && m_gameplay_balance_physic_materials[index])
        set_physic_material(m_gameplay_balance_physic_materials[index]);
}

void Friction::set_physic_material(const std::shared_ptr<engine::PhysicMaterial>&) {}
