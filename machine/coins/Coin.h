#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/framework/values/IWeightedObject.h"
#include "data/config/TableTypes.h"
#include "data/rows/ItemData.h"
#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "machine/coins/CoinSpawnType.h"
#include "machine/core/MachineNames.h"
#include "machine/field/ItemCollectable.h"

/// A coin on the pusher field. `spawn` is the one way a coin comes into play; it reuses a pooled coin
/// object of the same kind before it makes a new one. A coin object chooses its box or its mesh
/// collider at its first spawn and keeps that choice for life, through the pool as well.
class Coin : public ItemCollectable, public IWeightedObject {
    DECLARE_COMPONENT(Coin)
public:
    using CoinSpawnType = ::CoinSpawnType;

    static constexpr int DEFAULT_COST_TO_DROP = 1;
    static constexpr float SPARKLE_EMISSION_DURATION = 2.0f;
    static constexpr float SPARKLE_PARTICLE_LIFETIME = 2.0f;
    static constexpr float TEMPORARY_INCREASED_DRAG = 15.0f;
    static constexpr float TEMPORARY_DRAG_INCREASE_DURATION = 1.0f;
    static constexpr float COIN_SHOWER_DRAG_INCREASE = 2.0f;
    static constexpr float COIN_SHOWER_DRAG_INCREASE_BONUS_COIN = 1.0f;
    static constexpr int COIN_SHOWER_EMITTER_NUM_EMISSIONS = 30;
    static constexpr float WAIT_SHOWER_PLAY_EMITTER_FX = 1.0f;
    static constexpr float WAIT_SHOWER_DRAG_CHANGE = 0.4f;
    static constexpr float LOW_END_DEVICE_GOLD_COIN_SCALE = 1.15f;
    static constexpr const char* BOX_ITEM_ID = "Box";
    static const engine::Vector3 BADGE_ITEM_SPAWN_VELOCITY;

    /// Legacy kind names by index (older saves stored kinds by number).
    static const std::vector<std::string> s_types_by_index;

    /// Raised for every spawned coin that is not a plain coin.
    static inline engine::Event<Coin*> on_special_coin_spawned_event;

    // ---- template data ----
    /// The coin's kind ("Gold", "Silver", "Giant", ...); also its pool key.
    std::string m_type = "Gold";
    /// Sparkle and shower particles; may be empty.
    engine::Handle<engine::ParticleSystem> m_particle_fx;
    float m_giant_coin_landing_velocity_iphone_tweak = 0.3f;
    /// Material of the chosen collider while friction is lowered after a landing.
    std::shared_ptr<engine::PhysicMaterial> m_coin_landing_decreased_friction_physic_material;
    /// The visible model.
    engine::Handle<engine::Transform> displayObject;
    std::map<MachineNames, int> m_machine_cost_to_drop_overrides;

    // ---- spawning and the pool ----
    /// Puts a coin of `template_object` into play at a world pose (a pooled one when there is one).
    /// `force_box_collider` unset draws the collider: box with 21 chances in 100. Answers none when the
    /// template is missing or carries no coin.
    static Coin* spawn(const engine::GameObject* template_object, const engine::Vector3& position,
                       const engine::Quaternion& rotation, CoinSpawnType spawn_type, bool has_sparkle,
                       std::optional<bool> force_box_collider = std::nullopt, int ftue_index = -1,
                       bool doTemporaryDrag = false);
    /// A coin of the template's kind at a world pose, pooled or new, not yet in play; none when the
    /// template carries no coin. `box_variant` asks for the basic coin restored with its box collider,
    /// which has a pool of its own.
    static Coin* instantiate_coin(const engine::GameObject* template_object, const engine::Vector3& position,
                                  const engine::Quaternion& rotation, bool box_variant = false);
    /// A live pooled object of the template's pool, at rest at the world pose and active; none when the
    /// pool is empty.
    static engine::GameObject* get_pooled_coin(const engine::GameObject* template_object,
                                               const engine::Vector3& position,
                                               const engine::Quaternion& rotation, bool box_variant = false);
    /// Takes a coin object out of play into its kind's pool: its timed effects end and what they changed
    /// is put back, then it is deactivated.
    static void send_coin_to_pool(engine::GameObject* coin_object);
    /// Destroys every pooled object and empties the pool.
    static void clear_coin_pool();
    /// Pooled objects of one key (tests and statistics).
    static int PooledCount(const std::string& pool_key);
    /// Index of a kind in the legacy table; 0 when absent.
    static int type_to_legacy_index(const std::string& kind);
    /// The kind at a legacy index; empty when out of range.
    static std::string legacy_index_to_type(int index);
    /// Forgets the pool and the event listeners (a new run in the same process).
    static void ResetStatics();

    /// The pool key: the kind, followed by "Box" for a basic coin restored with its box collider.
    std::string PoolKey() const;

    // ---- colliders ----
    /// Chooses the box collider (when `enabled` and there is one) or the mesh collider, once per coin
    /// object; the other collider is destroyed.
    void enable_box_collider(bool enabled);
    bool uses_box_collider() const;
    engine::Collider* ChosenCollider() const;
    /// Gives the chosen collider `material` when it holds another one.
    void set_collider_physic_material(const std::shared_ptr<engine::PhysicMaterial>& material);
    void set_spawn_type(CoinSpawnType type) { m_spawn_type = type; }

    // ---- timed effects (each runs on the coin and ends with it) ----
    void sparkle();
    void temporarily_decrease_friction(float seconds);
    void temporarily_increase_drag();
    void arrive_from_shower(bool bonus_coin);
    void do_giant_coin_landing_effects();

    // ---- properties ----
    engine::Transform* DisplayObject() const { return displayObject.get(); }
    const std::string& CoinType() const { return m_type; }
    bool IsCategoryBasicCoin() const { return GroupId() == "Basic"; }
    bool IsCategoryXpCoin() const { return GroupId() == "XP"; }
    bool HasLanded() const { return m_has_landed; }
    void set_HasLanded(bool landed) { m_has_landed = landed; }
    /// The `CoinDouble` upgrade value truncated, plus 1.
    static int CostToDrop();
    CoinSpawnType SpawnType() const { return m_spawn_type; }
    /// The coin's configuration row; null when the table has none for its data id (logged once).
    const RowPtr<::ItemData>& ItemData() const;
    void set_ItemData(RowPtr<::ItemData> row) { m_item_data = std::move(row); }
    engine::Rigidbody* Body() const { return m_rigid_body.get(); }

    bool DisplayNameOverrideOptionsEnabled() const override { return true; }
    bool TextureOverrideOptionsEnabled() const override { return true; }
    void Initialize() override;
    /// The row's weight; 0 without a row.
    float Weight() const override;

private:
    engine::Routine sparkle_routine();
    engine::Routine decrease_friction_routine(float seconds);
    engine::Routine increase_drag_routine();
    engine::Routine shower_arrival_routine(bool bonus_coin);
    /// Stops the timed effects and puts the body's drag and the collider's material back.
    void EndTimedEffects();
    void BeginDragChange();
    void EndDragChange();
    void ApplyDrag();
    void LookUpItemData() const;

    engine::Handle<engine::Collider> m_collider;
    engine::Handle<engine::Rigidbody> m_rigid_body;
    bool m_has_landed = false;
    CoinSpawnType m_spawn_type = CoinSpawnType::Normal;
    mutable RowPtr<::ItemData> m_item_data;
    mutable bool m_item_data_looked_up = false;

    // Timed effects that overlap share one record, so whatever order they end in the coin returns to
    // the values it had before the first one began.
    float m_drag_before_effects = 0.0f;
    int m_drag_overrides = 0;       // running increased-drag effects
    float m_drag_additions = 0.0f;  // sum of the running shower arrivals' increases
    int m_drag_effects = 0;         // all running drag effects
    std::shared_ptr<engine::PhysicMaterial> m_material_before_effects;
    int m_friction_effects = 0;

    static inline std::map<std::string, std::vector<engine::Handle<engine::GameObject>>> s_coin_pool;
};
