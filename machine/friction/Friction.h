#pragma once
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/PhysicMaterial.h"

/// Base of the friction components: steps through one physic material per friction level as the
/// number of coins on the field grows, so that a crowded board behaves differently from an empty one.
class Friction : public engine::Component {
public:
    /// Coins on the field at which each level ends: level i holds while the count is below entry i.
    static constexpr std::array<int, 5> FRICTION_LEVEL_PER_TOTAL_COINS = {30, 40, 60, 75, 90};

    /// One material per level (scene data); a missing entry leaves the material as it is.
    std::vector<std::shared_ptr<engine::PhysicMaterial>> m_gameplay_balance_physic_materials;

    /// The level for `total` coins; nothing from the last threshold up.
    static std::optional<int> LevelForTotalCoins(int total);

    /// Moves to the level of `total` coins and hands its material on when the level changes. From 90
    /// coins up the level in force stays, except before the first count, which takes the last level.
    void set_total_coins(int total);
    /// The level in force; -1 before the first count.
    int FrictionLevel() const { return m_friction_level; }

protected:
    /// Receives the material of a new level; does nothing in the base.
    virtual void set_physic_material(const std::shared_ptr<engine::PhysicMaterial>& material);

private:
    int m_friction_level = -1;
};
