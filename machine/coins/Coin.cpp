/*
 * Brings coins into play, recycles them through pools keyed by kind, and runs their timed effects.
 * A spawn takes a pooled object or clones the template, fixes the collider, resets the play state,
 * then announces the coin to its activators, the field storage and, for coins outside the basic
 * group, the event's listeners. Effects on drag and friction keep counters and the values from
 * before the first effect, so overlapping ones can end in either order. Sending a coin to the pool
 * ends those effects first, which lets the next spawn start from the coin's normal values.
 */
#include "machine/coins/Coin.h"

#include <algorithm>

#include "app/device/PerformanceTracker.h"
#include "data/config/DataManager.h"
#include "data/progression/Progression.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/render/ParticleSystem.h"
#include "machine/activators/Active.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/field/ItemStorage.h"
#include "machine/friction/RigidBodySettingsApplier.h"

const engine::Vector3 Coin::BADGE_ITEM_SPAWN_VELOCITY{0.0f, -1.15f, 0.0f};

// A kind's position is its legacy number, so reordering or inserting entries changes what stored
// numbers mean. "Gold" is 0 and "SilverBurst" is 16.
const std::vector<std::string> Coin::s_types_by_index = {
    "Gold", "Blue", "Red",   "Teal",  "Silver", "Orange", "GameCenter", "XP15",        "XP30",
    "XP50", "XP75", "XP100", "Giant", "XP125",  "XP150",  "XP200",      "SilverBurst",
};

namespace {

/// What slows a level-up reward coin for its first second (the badge pieces' setting).
const RigidBodySetting kLevelUpCoinTemporarySetting(RigidBodySetting::SettingType::Drag, "6");
constexpr float kLevelUpCoinTemporarySeconds = 1.0f;

Coin* CoinOf(engine::GameObject* object) {
    return object ? object->GetComponent<Coin>() : nullptr;
}

const Coin* TemplateCoin(const engine::GameObject* template_object) {
    return template_object ? template_object->GetComponent<Coin>() : nullptr;
}

// A "Gold" coin gives "Gold", and its box variant "GoldBox".
std::string PoolKeyOf(const Coin& coin, bool box_variant) {
    return coin.m_type + (box_variant ? Coin::BOX_ITEM_ID : "");
}

}  // namespace

// ---- the pool ----

std::string Coin::PoolKey() const {
    return PoolKeyOf(*this, ItemId() == BOX_ITEM_ID);
}

Coin* Coin::spawn(const engine::GameObject* template_object, const engine::Vector3& position,
                  const engine::Quaternion& rotation, CoinSpawnType spawn_type, bool has_sparkle,
                  std::optional<bool> force_box_collider, int ftue_index, bool doTemporaryDrag) {
    Coin* coin = instantiate_coin(template_object, position, rotation);
    if (!coin)
        return nullptr;
    if (coin->DataID() == "1010")
        PerformanceTracker::Count(&PerformanceTracker::silverCoinCreateCount);
    // A random integer 0..99 of 20 or less: 21 chances in 100.
    const bool box = force_box_collider ? *force_box_collider : engine::Random::Default().Range(0, 100) <= 20;
    // Has no effect on a pooled coin that already chose its collider, so the draw matters only at
    // a coin object's first spawn.
    coin->enable_box_collider(box);
    coin->set_spawn_type(spawn_type);
    coin->set_FTUEIndex(ftue_index);
    if (has_sparkle)
        coin->sparkle();
    Active::activate_all_activators(coin, Active::TriggerType::OnSpawn);
    // A reused coin still carries the landed flag of its last time in play.
    coin->set_HasLanded(false);
    // Starts the coin at the fixed downward velocity and slows it for the first second. The
    // machine's effect plays at the spawn position even when the coin has no body.
    if (doTemporaryDrag) {
        if (engine::Rigidbody* body = coin->Body()) {
            body->set_velocity(BADGE_ITEM_SPAWN_VELOCITY);
            RigidBodySettingsApplier::apply_temporary_setting(body, kLevelUpCoinTemporarySetting,
                                                              kLevelUpCoinTemporarySeconds);
        }
        if (Machine* machine = MachineManager::CurrentMachine())
            machine->ExecuteLevelUpRewardFX(position);
    }
    if (ItemStorage* storage = ItemStorage::Instance())
        storage->add_item_collectable(coin);
    // Raised last, so listeners receive a coin that is already set up and handed to the storage.
    if (!coin->IsCategoryBasicCoin())
        on_special_coin_spawned_event.Raise(coin);
    return coin;
}

Coin* Coin::instantiate_coin(const engine::GameObject* template_object, const engine::Vector3& position,
                             const engine::Quaternion& rotation, bool box_variant) {
    const Coin* template_coin = TemplateCoin(template_object);
    if (!template_coin) {
        engine::Log::Warning(std::string("Coin template without a coin: ") +
                             (template_object ? template_object->name() : "(none)"));
        return nullptr;
    }
    engine::GameObject* object = get_pooled_coin(template_object, position, rotation, box_variant);
    if (!object) {
        // A template that belongs to no scene is cloned into the current engine's scene; with
        // neither, no coin is made.
        engine::Scene* scene = template_object->scene();
        if (!scene && engine::Engine::Current())
            scene = &engine::Engine::Current()->scene();
        if (!scene)
            return nullptr;
        object = scene->Instantiate(template_object, position, rotation);
        if (!object)
            return nullptr;
        // Pooled objects keep their template's name exactly: the pools find them by it.
        object->set_name(template_object->name());
        object->SetActive(true);
    }
    // Applies to pooled and new objects alike, so a scale changed during an earlier use does not
    // carry over.
    object->transform()->set_localScale(template_object->transform()->localScale());
    Coin* coin = CoinOf(object);
    if (!coin) {
        engine::Object::Destroy(object);
        return nullptr;
    }
    return coin;
}

engine::GameObject* Coin::get_pooled_coin(const engine::GameObject* template_object,
                                          const engine::Vector3& position, const engine::Quaternion& rotation,
                                          bool box_variant) {
    const Coin* template_coin = TemplateCoin(template_object);
    if (!template_coin) {
        engine::Log::Warning(std::string("Coin template without a coin: ") +
                             (template_object ? template_object->name() : "(none)"));
        return nullptr;
    }
    auto it = s_coin_pool.find(PoolKeyOf(*template_coin, box_variant));
    if (it == s_coin_pool.end())
        return nullptr;
    auto& stack = it->second;
    // Takes the most recently pooled object first. Entries whose object has been destroyed are
    // dropped on the way, and the loop goes on until a live one turns up or the stack is empty.
    while (!stack.empty()) {
        engine::GameObject* object = stack.back().get();
        stack.pop_back();
        if (!object || !object->IsAlive())
            continue;
        // Placed by world pose: pooled coins stay children of the field storage, whose transform need
        // not be the identity.
        object->transform()->SetPositionAndRotation(position, rotation);
        object->SetActive(true);
        // Clears the motion left over from the coin's last use, which would otherwise carry on
        // from the new position.
        if (auto* body = object->GetComponent<engine::Rigidbody>()) {
            body->set_velocity(engine::Vector3::zero());
            body->set_angularVelocity(engine::Vector3::zero());
            // A coin pinned by an effect (a wave) when it left the field comes back as its template.
            const auto* template_body = template_object->GetComponent<engine::Rigidbody>();
            body->set_constraints(template_body ? template_body->constraints()
                                                : engine::RigidbodyConstraints::None);
        }
        return object;
    }
    return nullptr;
}

void Coin::send_coin_to_pool(engine::GameObject* coin_object) {
    Coin* coin = CoinOf(coin_object);
    if (!coin)
        return;
    // Must come before the deactivation and the pooling, so that the drag and material of a
    // half-finished effect do not stay on the stored coin.
    coin->EndTimedEffects();
    auto& stack = s_coin_pool[coin->PoolKey()];
    coin_object->SetActive(false);
    // A coin sent twice must be stored once, or two later spawns would receive the same object.
    const bool already = std::any_of(stack.begin(), stack.end(),
                                     [coin_object](const auto& h) { return h.get() == coin_object; });
    if (!already)
        stack.emplace_back(coin_object);
}

void Coin::clear_coin_pool() {
    for (auto& [key, stack] : s_coin_pool)
        for (auto& handle : stack)
            if (engine::GameObject* object = handle.get())
                engine::Object::Destroy(object);
    s_coin_pool.clear();
}

int Coin::PooledCount(const std::string& pool_key) {
    auto it = s_coin_pool.find(pool_key);
    if (it == s_coin_pool.end())
        return 0;
    // Counts live handles only; entries of destroyed objects stay in the stack until a spawn pops
    // them.
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                          [](const auto& h) { return static_cast<bool>(h.get()); }));
}

int Coin::type_to_legacy_index(const std::string& kind) {
    auto it = std::find(s_types_by_index.begin(), s_types_by_index.end(), kind);
    // An unknown kind gives 0, the same answer as "Gold", so callers cannot tell the two apart.
    return it == s_types_by_index.end() ? 0 : static_cast<int>(it - s_types_by_index.begin());
}

std::string Coin::legacy_index_to_type(int index) {
    if (index < 0 || index >= static_cast<int>(s_types_by_index.size()))
        return {};
    return s_types_by_index[static_cast<size_t>(index)];
}

// Drops the handles without destroying the pooled objects, unlike clear_coin_pool.
void Coin::ResetStatics() {
    s_coin_pool.clear();
    on_special_coin_spawned_event.Clear();
}

// ---- set-up ----

void Coin::Initialize() {
    if (IsInitialized())
        return;
    ItemCollectable::Initialize();
    LookUpItemData();
    m_rigid_body = GetComponent<engine::Rigidbody>();
}

void Coin::LookUpItemData() const {
    // Looked up once the tables are loaded; a coin without a row is reported once and pays nothing.
    if (m_item_data_looked_up || !DataManager::initFlag)
        return;
    m_item_data_looked_up = true;
    m_item_data = DataManager::GetItemDataByID(DataID());
    if (!m_item_data)
        engine::Log::Warning("Coin " + m_type + ": no item row for data id " + DataID());
}

const RowPtr<ItemData>& Coin::ItemData() const {
    if (!m_item_data)
        LookUpItemData();
    return m_item_data;
}

float Coin::Weight() const {
    const auto& row = ItemData();
    return row ? row->weight : 0.0f;
}

int Coin::CostToDrop() {
    const Progression* progression = Progression::Instance();
    const float coin_double =
        progression ? progression->GetUpgradePropertyByType(UpgradeType::CoinDouble) : 0.0f;
    // An upgrade value of 1.9 is cut to 1 and gives a cost of 2; without a progression the cost is
    // 1.
    return static_cast<int>(coin_double) + DEFAULT_COST_TO_DROP;
}

// ---- colliders ----

void Coin::enable_box_collider(bool enabled) {
    // The first successful choice is final, because the other collider is destroyed and could not
    // be switched back to.
    if (m_collider)
        return;
    auto* box = GetComponent<engine::BoxCollider>();
    auto* mesh = GetComponent<engine::MeshCollider>();
    if (enabled && box) {
        box->set_enabled(true);
        if (mesh) {
            mesh->set_enabled(false);
            engine::Object::Destroy(mesh);
        }
        m_collider = box;
    } else if (mesh) {
        mesh->set_enabled(true);
        if (box) {
            box->set_enabled(false);
            engine::Object::Destroy(box);
        }
        m_collider = mesh;
    }
}

bool Coin::uses_box_collider() const {
    const auto* box = GetComponent<engine::BoxCollider>();
    return box && box->enabled();
}

engine::Collider* Coin::ChosenCollider() const {
    return m_collider.get();
}

void Coin::set_collider_physic_material(const std::shared_ptr<engine::PhysicMaterial>& material) {
    engine::Collider* collider = m_collider.get();
    if (collider && collider->sharedMaterial() != material)
        collider->set_sharedMaterial(material);
}

// ---- timed effects ----

void Coin::sparkle() {
    StartCoroutine(sparkle_routine(), "sparkle");
}

void Coin::temporarily_decrease_friction(float seconds) {
    StartCoroutine(decrease_friction_routine(seconds), "temporarily_decrease_friction");
}

void Coin::temporarily_increase_drag() {
    StartCoroutine(increase_drag_routine(), "temporarily_increase_drag");
}

void Coin::arrive_from_shower(bool bonus_coin) {
    StartCoroutine(shower_arrival_routine(bonus_coin), "arrive_from_shower");
}

void Coin::do_giant_coin_landing_effects() {
    // The z-velocity tweak belongs to one phone platform only; on every other platform the landing
    // needs nothing more.
}

engine::Routine Coin::sparkle_routine() {
    engine::ParticleSystem* fx = m_particle_fx.get();
    if (!fx)
        co_return;
    fx->Play();
    co_await engine::WaitForSeconds{SPARKLE_EMISSION_DURATION};
    // Fetched again after the wait, since the particle system may have been destroyed in the
    // meantime.
    if (engine::ParticleSystem* still = m_particle_fx.get())
        still->Stop();
    co_await engine::WaitForSeconds{SPARKLE_PARTICLE_LIFETIME};
}

engine::Routine Coin::decrease_friction_routine(float seconds) {
    engine::Collider* collider = m_collider.get();
    if (!collider)
        co_return;
    // Only the first of overlapping effects saves the material. If one runs from second 0 to 2 and
    // another from 1 to 3, the first end leaves the lowered friction in place and the second
    // restores the original.
    if (m_friction_effects++ == 0)
        m_material_before_effects = collider->sharedMaterial();
    set_collider_physic_material(m_coin_landing_decreased_friction_physic_material);
    co_await engine::WaitForSeconds{seconds};
    if (--m_friction_effects == 0)
        set_collider_physic_material(m_material_before_effects);
}

// Call it before changing the override count or the additions: the first effect must save the drag
// while it is still untouched.
void Coin::BeginDragChange() {
    if (m_drag_effects++ == 0 && m_rigid_body)
        m_drag_before_effects = m_rigid_body->drag();
}

void Coin::EndDragChange() {
    if (m_drag_effects > 0)
        --m_drag_effects;
    // Once the last effect has ended, both contributions are reset, which also removes any
    // rounding residue from adding and subtracting the increases.
    if (m_drag_effects == 0) {
        m_drag_overrides = 0;
        m_drag_additions = 0.0f;
    }
    ApplyDrag();
}

void Coin::ApplyDrag() {
    engine::Rigidbody* body = m_rigid_body.get();
    if (!body)
        return;
    if (m_drag_effects == 0) {
        body->set_drag(m_drag_before_effects);
        return;
    }
    // Overrides replace the base and do not stack, while shower increases add up. With a saved
    // drag of 0.5, a bonus shower coin gets 0.5 + 3 = 3.5, and 15 + 3 = 18 while an increased-drag
    // effect runs as well.
    const float base = m_drag_overrides > 0 ? TEMPORARY_INCREASED_DRAG : m_drag_before_effects;
    body->set_drag(base + m_drag_additions);
}

engine::Routine Coin::increase_drag_routine() {
    if (!m_rigid_body)
        co_return;
    BeginDragChange();
    ++m_drag_overrides;
    ApplyDrag();
    co_await engine::WaitForSeconds{TEMPORARY_DRAG_INCREASE_DURATION};
    // Lowered before EndDragChange, which recomputes the drag from what is still running.
    --m_drag_overrides;
    EndDragChange();
}

engine::Routine Coin::shower_arrival_routine(bool bonus_coin) {
    const float increase =
        COIN_SHOWER_DRAG_INCREASE + (bonus_coin ? COIN_SHOWER_DRAG_INCREASE_BONUS_COIN : 0.0f);
    // Remembered across the wait so that each BeginDragChange is matched by one EndDragChange,
    // even if the body disappears meanwhile.
    const bool has_body = static_cast<bool>(m_rigid_body);
    if (has_body) {
        BeginDragChange();
        m_drag_additions += increase;
        ApplyDrag();
    }
    if (engine::ParticleSystem* fx = m_particle_fx.get()) {
        // In world space the emitted particles stay where they appeared while the coin moves on.
        // Local space returns 1.4 seconds after the start, 0.4 seconds after the emitter stops and
        // the drag increase ends.
        fx->simulationSpace = engine::ParticleSystem::SimulationSpace::World;
        fx->Emit(COIN_SHOWER_EMITTER_NUM_EMISSIONS);
    }
    co_await engine::WaitForSeconds{WAIT_SHOWER_PLAY_EMITTER_FX};
    if (engine::ParticleSystem* fx = m_particle_fx.get())
        fx->Stop();
    if (has_body) {
        m_drag_additions -= increase;
        EndDragChange();
    }
    co_await engine::WaitForSeconds{WAIT_SHOWER_DRAG_CHANGE};
    if (engine::ParticleSystem* fx = m_particle_fx.get())
        fx->simulationSpace = engine::ParticleSystem::SimulationSpace::Local;
}

void Coin::EndTimedEffects() {
    // Stopping the routines comes first: one that resumed after the counters were zeroed would
    // count below zero and upset the next effect's bookkeeping.
    StopAllCoroutines();
    // Tested so that a coin with no running drag effect keeps its current drag; the saved value
    // may be stale or never set.
    if (m_drag_effects > 0) {
        m_drag_effects = 0;
        m_drag_overrides = 0;
        m_drag_additions = 0.0f;
        ApplyDrag();
    }
    if (m_friction_effects > 0) {
        m_friction_effects = 0;
        set_collider_physic_material(m_material_before_effects);
    }
    // A shower stopped midway would otherwise leave its particles in world space for the coin's
    // next use.
    if (engine::ParticleSystem* fx = m_particle_fx.get()) {
        fx->Stop();
        fx->simulationSpace = engine::ParticleSystem::SimulationSpace::Local;
    }
    if (engine::Rigidbody* body = m_rigid_body.get())
        RigidBodySettingsApplier::end_temporary_settings(body);
}
