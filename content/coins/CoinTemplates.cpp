/*
 * Turns a table of coin kinds into ready-made coin objects and hands them to the machine.
 * BuildCoinTemplates walks the table from CoinKinds, has BuildCoinTemplate assemble each row's
 * coin under an inactive holder, and then fills the machine's slots by looking the coins up by
 * data id. A coin gathers its ids, colliders, rigid body, rewards, optional sparkle and display on
 * one object. Physics materials are shared by all the kinds, while size, mass and colour come from
 * the row. A new kind therefore needs both a row in the table and a place in the machine's slots
 * or special list.
 */
#include "content/coins/CoinTemplates.h"

#include <cmath>
#include <map>
#include <memory>

#include "content/coins/CoinVisuals.h"
#include "content/machine/TolvaneGeometry.h"
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "machine/activators/ActiveReward.h"
#include "machine/coins/Coin.h"
#include "machine/core/MachineOriginal.h"
#include "machine/field/ItemLayers.h"
#include "rewards/delivery/RewardCoin.h"
#include "rewards/delivery/RewardShakePoints.h"
#include "rewards/delivery/RewardXP.h"

namespace content {
namespace {

using engine::Color;
using tolvane::kCoinDiameter;
using tolvane::kCoinThickness;
using tolvane::kGiantCoinDiameter;
using tolvane::kGiantCoinThickness;

/// A plain coin weighs 10 g; other kinds scale with their volume (same metal).
constexpr float kPlainCoinMass = 0.01f;
// A disc's volume grows with diameter squared times thickness, and the constant pi / 4 cancels in
// the ratio. Twice the diameter at the same thickness gives four times the mass, 0.04 instead of
// 0.01.
constexpr float MassOf(float diameter, float thickness) {
    return kPlainCoinMass * (diameter * diameter * thickness) /
           (kCoinDiameter * kCoinDiameter * kCoinThickness);
}
/// Sides of the convex disc collider: round enough to roll and stack like a coin, few enough vertices
/// to stay cheap in a pile.
constexpr int kDiscSides = 12;
/// Rolling and spinning coins slow down instead of wheeling off the board.
constexpr float kCoinAngularDrag = 0.5f;

// Made on the first call and then shared by both colliders of every template, so changing a value
// through any of them changes it for all.
std::shared_ptr<engine::PhysicMaterial> CoinMaterial() {
    static const auto material = [] {
        auto m = std::make_shared<engine::PhysicMaterial>("Coin");
        m->dynamicFriction = m->staticFriction = 0.3f;
        m->bounciness = 0.05f;
        return m;
    }();
    return material;
}

// The slippery counterpart of CoinMaterial, also a single shared instance. Here it is just handed
// to the coin; the colliders start out with the normal material.
std::shared_ptr<engine::PhysicMaterial> LandingMaterial() {
    static const auto material = [] {
        auto m = std::make_shared<engine::PhysicMaterial>("CoinLanding");
        m->dynamicFriction = m->staticFriction = 0.05f;
        // Minimum takes the lower friction of the two touching surfaces. Against another coin at
        // 0.3 the result is 0.05, where averaging would give 0.175 and the coin would grip much
        // sooner.
        m->frictionCombine = engine::PhysicMaterialCombine::Minimum;
        return m;
    }();
    return material;
}

// Returns two rings of 12 points, 24 in all, centred on the origin with the coin's axis along y.
// The points lie on the true circle, so the flat sides between them run up to about 3 % of the
// radius inside it. There are no triangles: the caller has to treat the points as a convex hull.
std::vector<engine::Vector3> DiscHull(float diameter, float thickness) {
    std::vector<engine::Vector3> points;
    const float r = diameter * 0.5f, h = thickness * 0.5f;
    for (int i = 0; i < kDiscSides; ++i) {
        // `i` stops at 11, so the angle ends at 330 degrees and the first point is not repeated.
        // For example, i = 3 gives 90 degrees and the point (0, ±h, r).
        const float a = 2.0f * engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(kDiscSides);
        points.push_back({r * std::cos(a), -h, r * std::sin(a)});
        points.push_back({r * std::cos(a), h, r * std::sin(a)});
    }
    return points;
}

// The effect sits on its own child at the coin's centre and blends from the kind's colour to
// white.
engine::ParticleSystem* AddSparkle(engine::GameObject* coin, const CoinKind& kind) {
    engine::GameObject* child = coin->CreateChild("Sparkle");
    auto* fx = child->AddComponent<engine::ParticleSystem>();
    // Stays silent until it is started explicitly; otherwise a coin would sparkle as soon as it
    // came alive.
    fx->playOnAwake = false;
    fx->startColor = engine::ColorRange(kind.color, Color::white());
    fx->startLifetime = engine::FloatRange(0.4f, 0.8f);
    fx->startSize = engine::FloatRange(0.03f, 0.06f);
    fx->startSpeed = engine::FloatRange(0.2f, 0.5f);
    return fx;
}

}  // namespace

// The table is built once and lives until the program ends, so references to its rows stay valid.
const std::vector<CoinKind>& CoinKinds() {
    const Color gold{1.0f, 0.78f, 0.18f};
    // Rows are filled by position, and diameter, thickness and mass are neighbouring floats, so
    // swapping them still compiles. The data id must be unique as well as the type:
    // BuildCoinTemplates keys its map by it, and a repeated id would replace the earlier coin
    // there. Gold is the one kind without particles.
    static const std::vector<CoinKind> kinds = {
        {"Coin_Gold", "Gold", "1005", "Basic", "", "GoldCoin", kCoinDiameter, kCoinThickness, kPlainCoinMass,
         gold, false},
        {"Coin_GiantSkill", "GiantSkill", "1014", "GiantSkill", "", "GiantSkillCoin", kCoinDiameter,
         kCoinThickness, kPlainCoinMass, Color{1.0f, 0.45f, 0.1f}, true},
        {"Coin_Giant", "Giant", "1001", "Giant", "", "GiantCoin", kGiantCoinDiameter, kGiantCoinThickness,
         MassOf(kGiantCoinDiameter, kGiantCoinThickness), gold, true},
        {"Coin_RewardGiant", "RewardGiant", "1004", "Red", "", "RewardGiantCoin", kGiantCoinDiameter,
         kGiantCoinThickness, MassOf(kGiantCoinDiameter, kGiantCoinThickness), Color{0.9f, 0.2f, 0.15f},
         true},
        {"Coin_Premium", "PremiumCurrency", "1008", "Dollar", "", "CashCoin", kCoinDiameter, kCoinThickness,
         kPlainCoinMass, Color{0.25f, 0.85f, 0.35f}, true},
        {"Coin_Shower", "Blue", "1009", "Blue", "", "ShowerCoin", kCoinDiameter, kCoinThickness,
         kPlainCoinMass, Color{0.2f, 0.5f, 1.0f}, true},
        {"Coin_Silver", "Silver", "1010", "Silver", "", "SilverCoin", kCoinDiameter, kCoinThickness,
         kPlainCoinMass, Color{0.85f, 0.87f, 0.92f}, true},
        {"Coin_SilverBurst", "SilverBurst", "1011", "SilverBurst", "", "SilverBurstCoin", kCoinDiameter,
         kCoinThickness, kPlainCoinMass, Color{0.75f, 0.8f, 1.0f}, true},
        {"Coin_Wall", "Teal", "1003", "Wall", "", "WallCoin", kCoinDiameter, kCoinThickness, kPlainCoinMass,
         Color{0.1f, 0.75f, 0.7f}, true},
        {"Coin_XP15", "XP15", "1015", "XP", "15", "XPCoin", kCoinDiameter, kCoinThickness, kPlainCoinMass,
         Color{0.6f, 0.3f, 0.95f}, true},
        {"Coin_Slots", "Slots", "1031", "Slots", "", "SlotCoin", kCoinDiameter, kCoinThickness,
         kPlainCoinMass, Color{0.95f, 0.25f, 0.6f}, true},
        {"Coin_Gift", "Orange", "1016", "Gift", "", "GiftCoin", kCoinDiameter, kCoinThickness, kPlainCoinMass,
         Color{1.0f, 0.55f, 0.1f}, true},
        {"Coin_Speed", "Speed", "1012", "Speed", "", "SpeedCoin", kCoinDiameter, kCoinThickness,
         kPlainCoinMass, Color{1.0f, 0.95f, 0.3f}, true},
        {"Coin_GiantShower", "GiantShower", "1002", "GiantShower", "", "GiantShowerCoin", kCoinDiameter,
         kCoinThickness, kPlainCoinMass, Color{0.4f, 0.6f, 1.0f}, true},
        {"Coin_MegaPush", "MegaPush", "1007", "MegaPush", "", "MegaPushCoin", kCoinDiameter, kCoinThickness,
         kPlainCoinMass, Color{0.95f, 0.35f, 0.2f}, true},
        {"Coin_Jackpot", "Jackpot", "1006", "Jackpot", "", "JackpotCoin", kCoinDiameter, kCoinThickness,
         kPlainCoinMass, Color{1.0f, 0.85f, 0.4f}, true},
        {"Coin_Tower", "CoinTower", "1017", "CoinTower", "", "CoinTowerCoin", kCoinDiameter, kCoinThickness,
         kPlainCoinMass, Color{0.85f, 0.65f, 0.3f}, true},
        // The timed-boost coins.
        {"Coin_BonusTime", "BonusTime", "1026", "BonusTime", "", "BonusTimeCoin", kCoinDiameter,
         kCoinThickness, kPlainCoinMass, Color{0.95f, 0.8f, 0.2f}, true},
        {"Coin_MoreKeys", "MoreKeys", "1027", "MoreKeys", "", "MoreKeysCoin", kCoinDiameter, kCoinThickness,
         kPlainCoinMass, Color{0.6f, 0.75f, 0.95f}, true},
        {"Coin_RareKey", "RareKey", "1028", "RareKey", "", "RareKeyCoin", kCoinDiameter, kCoinThickness,
         kPlainCoinMass, Color{0.7f, 0.4f, 0.95f}, true},
        {"Coin_Shake", "Shake", "1029", "Shake", "", "ShakeCoin", kCoinDiameter, kCoinThickness,
         kPlainCoinMass, Color{0.3f, 0.9f, 0.5f}, true},
    };
    return kinds;
}

// The coin stays a child of `holder`; the returned pointer is for filling in references. The steps
// follow a loose order, with one firm rule: the layer is set before the display is made.
Coin* BuildCoinTemplate(engine::GameObject* holder, const CoinKind& kind) {
    engine::GameObject* object = holder->CreateChild(kind.object_name);
    // DressCoinTemplate copies this layer to the display child, so setting it later would leave
    // the display on the old one.
    object->set_layer(ItemLayers::Field);
    auto* coin = object->AddComponent<Coin>();
    coin->m_type = kind.type;
    coin->set_DataID(kind.data_id);
    coin->SetItemCollectableID({"Coin", kind.group, kind.item});
    coin->set_DefaultMetricsId(kind.metrics);
    // Skips exactly five characters, so each object name must start with a prefix of that length;
    // a shorter name would be read past its end. The result can differ from the type:
    // "Coin_Shower" gives "Shower" while its type is "Blue".
    coin->set_DisplayName(kind.object_name + 5);  // the name after "Coin_"
    coin->m_coin_landing_decreased_friction_physic_material = LandingMaterial();

    // Both colliders; the coin keeps one of them at its first spawn.
    auto* box = object->AddComponent<engine::BoxCollider>();
    // The box encloses the disc, and its corners reach about 1.41 times the radius from the axis.
    box->set_size({kind.diameter, kind.thickness, kind.diameter});
    box->set_sharedMaterial(CoinMaterial());
    auto* disc = object->AddComponent<engine::MeshCollider>();
    // DiscHull supplies points without triangles, so the shape exists only as their convex hull.
    disc->set_convex(true);
    // DiscHull takes the full diameter and halves it itself, whereas the disc call below expects
    // the radius. Thickness is passed in full to both.
    disc->SetMesh(DiscHull(kind.diameter, kind.thickness));
    // Collides as an exact disc (the physics layer's round-coin contact), about as cheap as a box.
    disc->SetDisc(kind.diameter * 0.5f, kind.thickness);
    disc->set_sharedMaterial(CoinMaterial());

    auto* body = object->AddComponent<engine::Rigidbody>();
    // Comes from the row, so the two overlapping colliders have no part in the figure.
    body->set_mass(kind.mass);
    body->set_angularDrag(kCoinAngularDrag);

    // What the coin pays when it is collected: its row's coins, XP and shake points.
    auto* pays = object->AddComponent<ActiveReward>();
    pays->m_trigger_type = Active::TriggerType::OnCollection;
    pays->m_untrigger_type = Active::TriggerType::OnRequest;
    auto* shake_points = object->AddComponent<RewardShakePoints>();
    shake_points->m_shake_points_type = ShakeSystem::ShakePointsTransactionType::GutterCoin;
    // The braces are evaluated left to right: shake points were added to the object first, then
    // coins, then XP, while the list itself runs coins, XP, shake points.
    pays->m_rewards = {object->AddComponent<RewardCoin>(), object->AddComponent<RewardXP>(), shake_points};

    // For the gold coin the field keeps its default, so code that plays the effect must allow for
    // a coin without one.
    if (kind.has_particles)
        coin->m_particle_fx = AddSparkle(object, kind);
    coin->displayObject = DressCoinTemplate(object, kind);
    return coin;
}

// Needs a valid machine object and machine, as neither is checked. The holder is switched off
// before the first coin is built, so no component starts while its template is still half
// assembled.
void BuildCoinTemplates(engine::GameObject* machine_object, MachineOriginal* machine) {
    engine::GameObject* holder = machine_object->CreateChild("CoinTemplates");
    // Templates only: nothing under this holder comes alive; coins are cloned from it.
    holder->SetActive(false);
    // Keys are strings, so the literals below match by content. Looking up an id that no row has
    // inserts an empty handle without any error, so removing or renaming a row quietly empties its
    // slot.
    std::map<std::string, engine::Handle<Coin>> by_data_id;
    for (const CoinKind& kind : CoinKinds())
        by_data_id[kind.data_id] = BuildCoinTemplate(holder, kind);
    // The giant-skill coin (1014) appears here and again in the special list at the end. Both
    // entries refer to the same template, so a change to it shows on either route.
    machine->m_default_coin_template = {by_data_id["1005"], by_data_id["1014"]};
    machine->m_giant_coin_template = by_data_id["1001"];
    machine->m_reward_giant_template = by_data_id["1004"];
    machine->m_premium_coin_template = by_data_id["1008"];
    machine->m_shower_coin_template = by_data_id["1009"];
    machine->m_silver_coin_template = by_data_id["1010"];
    machine->m_silver_burst_template = by_data_id["1011"];
    machine->m_wall_coin_template = by_data_id["1003"];
    machine->m_xp_15_template = by_data_id["1015"];
    machine->m_slot_spin_coin_template = by_data_id["1031"];
    machine->m_gift_coin_template = by_data_id["1016"];
    machine->m_instant_boost_speed_quarro_template = by_data_id["1012"];
    // This coin and the jackpot coin (1006) each fill a boost slot and also stand in the special
    // list below.
    machine->m_instant_boost_giant_coin_shower_template = by_data_id["1002"];
    machine->m_instant_boost_mega_push_with_coin_wave_template = by_data_id["1007"];
    machine->m_instant_boost_jackpot_sequence_template = by_data_id["1006"];
    machine->m_reward_tower_template = by_data_id["1017"];
    // The weighted choice's own coins; the giant-coin shower and jackpot coins have no other way onto
    // the field until chests and boosts drop them, and the timed-boost coins (bonus time, more keys,
    // rare keys, double shake) start their boosts from the field.
    machine->m_special_coin_types = {
        by_data_id["1009"], by_data_id["1016"], by_data_id["1003"], by_data_id["1014"], by_data_id["1002"],
        by_data_id["1006"], by_data_id["1026"], by_data_id["1027"], by_data_id["1028"], by_data_id["1029"]};
}

}  // namespace content
