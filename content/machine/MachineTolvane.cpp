/*
 * Assembles a complete coin machine in code as an inactive template under a given parent. The
 * steps add colliders, triggers, moving bodies, spawn points, lights and sounds as children of one
 * object, and most of them store pointers to what they made in the `MachineOriginal` on that
 * object. Positions and sizes come from named geometry constants in the machine's own space, where
 * z grows from the front edge towards the back wall. The lights are first built from plain cubes
 * and later rewired to the cabinet's decorated ones, so dressing must come after the indicators.
 * Coin layouts are filled in last.
 */
#include "content/machine/MachineTolvane.h"

#include "content/looks/CabinetDressing.h"

#include <memory>

#include "content/coins/CoinTemplates.h"
#include "content/effects/CoinEffectsContent.h"
#include "content/machine/TolvaneGeometry.h"
#include "content/machine/TolvaneLayouts.h"
#include "content/special/SpecialSpawnDisplayModel.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "machine/coins/CoinLandingTrigger.h"
#include "machine/core/MachineIndicator.h"
#include "machine/core/MachineOriginal.h"
#include "machine/core/NamedTransform.h"
#include "machine/drop/CoinDropButton.h"
#include "machine/field/DetectorCollection.h"
#include "machine/field/DetectorGutter.h"
#include "machine/field/ItemLayers.h"
#include "machine/friction/CoinFriction.h"
#include "machine/friction/FloorFriction.h"
#include "machine/friction/RigidBodySettingsApplier.h"
#include "machine/plow/Plow.h"
#include "machine/walls/CoinWall.h"

namespace content {
namespace {

using engine::Color;
using engine::Vector3;
using namespace tolvane;

// ---- materials ----

std::shared_ptr<engine::PhysicMaterial> SurfaceMaterial(const char* name, float friction) {
    // Sliding and resting friction are set to the same value, so a coin needs no extra push to
    // start moving.
    auto material = std::make_shared<engine::PhysicMaterial>(name);
    material->dynamicFriction = material->staticFriction = friction;
    return material;
}

/// The board's friction per level of coins on the field (below 30, 30, 40, 60, 75 coins and more):
/// a sparse board holds its coins, a crowded one lets the pile slide instead of heaping up.
std::vector<std::shared_ptr<engine::PhysicMaterial>> FloorMaterials() {
    // Order matters: the index is the crowding level, from sparse to crowded, and `BuildCabinet`
    // puts the first entry on the board as its starting material.
    return {SurfaceMaterial("Floor0", 0.45f), SurfaceMaterial("Floor1", 0.40f),
            SurfaceMaterial("Floor2", 0.35f), SurfaceMaterial("Floor3", 0.30f),
            SurfaceMaterial("Floor4", 0.26f)};
}

// Returns a new material on each call. Parts that should change together must therefore share one
// returned pointer, as the two side panels and the two coin walls do.
std::shared_ptr<engine::Material> Look(const Color& color,
                                       engine::ShaderType shader = engine::ShaderType::Lit) {
    return engine::Material::Create(shader, color);
}

// ---- building blocks ----

/// A box at a centre and size in machine space, with a plain visual when `look` is given.
engine::BoxCollider* Block(engine::GameObject* parent, const char* name, const Vector3& center,
                           const Vector3& size, std::shared_ptr<engine::PhysicMaterial> material,
                           std::shared_ptr<engine::Material> look = nullptr) {
    // The object itself stays unscaled: the size goes to the collider and, for the visual, to a
    // child's scale. Children and further colliders can so be placed on it in plain units, which
    // `BuildDropZone` relies on.
    engine::GameObject* object = parent->CreateChild(name);
    object->transform()->set_localPosition(center);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->set_size(size);
    box->set_sharedMaterial(std::move(material));
    if (look) {
        // One cube mesh is created on first use and shared by the visuals made here; only their
        // scale and material differ.
        static const auto cube = engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cube);
        engine::GameObject* visual = object->CreateChild("Visual");
        visual->transform()->set_localScale(size);
        visual->AddComponent<engine::MeshRenderer>(cube)->set_sharedMaterial(std::move(look));
    }
    return box;
}

// Has no surface material and no look, so it is invisible; as a trigger it reports overlaps
// instead of stopping coins.
engine::BoxCollider* Trigger(engine::GameObject* parent, const char* name, const Vector3& center,
                             const Vector3& size) {
    engine::BoxCollider* box = Block(parent, name, center, size, nullptr);
    box->set_isTrigger(true);
    return box;
}

// Bounds must be given low to high on each axis, or the size turns negative. Mirrored parts
// therefore swap as well as negate: 1.0 to 1.2 on the right becomes -1.2 to -1.0 on the left,
// still 0.2 wide, with its middle at -1.1.
Vector3 Span(float x0, float x1, float y0, float y1, float z0, float z1) {
    return {x1 - x0, y1 - y0, z1 - z0};
}

Vector3 Middle(float x0, float x1, float y0, float y1, float z0, float z1) {
    return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, (z0 + z1) * 0.5f};
}

// Lets a part be described by the faces it has to meet, so neighbours that use the same constant
// touch without a gap.
engine::BoxCollider* BlockBetween(engine::GameObject* parent, const char* name, float x0, float x1, float y0,
                                  float y1, float z0, float z1,
                                  std::shared_ptr<engine::PhysicMaterial> material,
                                  std::shared_ptr<engine::Material> look = nullptr) {
    return Block(parent, name, Middle(x0, x1, y0, y1, z0, z1), Span(x0, x1, y0, y1, z0, z1),
                 std::move(material), std::move(look));
}

// The bounds are in the space of `parent`. For the plow's landing trigger that is the plow itself,
// so the trigger travels with it.
engine::BoxCollider* TriggerBetween(engine::GameObject* parent, const char* name, float x0, float x1,
                                    float y0, float y1, float z0, float z1) {
    return Trigger(parent, name, Middle(x0, x1, y0, y1, z0, z1), Span(x0, x1, y0, y1, z0, z1));
}

// ---- the parts ----

/// The board (with the floor friction by coin count), the scraper, the back wall, the side guides,
/// the side panels, the gutter channels' floors and the catch floor.
void BuildCabinet(engine::GameObject* machine_object, MachineOriginal* machine) {
    // These materials are shared by the parts built below, so changing the friction or colour of
    // one later changes it on the others that use it.
    const auto steel = SurfaceMaterial("Steel", 0.3f);
    const auto glass = SurfaceMaterial("Glass", 0.2f);
    const auto board_look = Look(Color{0.12f, 0.1f, 0.32f});
    const auto metal_look = Look(Color{0.55f, 0.57f, 0.62f});
    const auto glass_look = Look(Color{0.6f, 0.75f, 0.9f, 0.25f}, engine::ShaderType::Transparent);

    const auto floors = FloorMaterials();
    // The top face lies exactly at `kBoardTopY` and the thickness goes downwards, so the plow, the
    // landing trigger and other parts can be placed from that one height.
    engine::BoxCollider* board =
        BlockBetween(machine_object, "Board", -kBoardHalfWidth, kBoardHalfWidth, kBoardTopY - kBoardThickness,
                     kBoardTopY, kFrontEdgeZ, kBoardBackZ, floors.front(), board_look);
    auto* floor_friction = board->gameObject()->AddComponent<FloorFriction>();
    // Receives the same material objects in the same order, so the board's starting material is
    // entry 0 of this list.
    floor_friction->m_gameplay_balance_physic_materials = floors;
    machine->m_floor_friction = floor_friction;
    machine->m_coin_friction = machine_object->AddComponent<CoinFriction>();
    machine->m_Trans_Body = board->transform();

    // Spans the full width out to the gutters' outer sides, with its front face at
    // `kScraperFrontZ`. The landing trigger and the drop curtain end at that same plane.
    BlockBetween(machine_object, "Scraper", -kGutterOuterX, kGutterOuterX, kScraperBottomY, kScraperTopY,
                 kScraperFrontZ, kScraperFrontZ + kScraperDepth, steel, metal_look);
    BlockBetween(machine_object, "BackWall", -kGutterOuterX, kGutterOuterX, kCatchFloorY, kScraperTopY,
                 kBackWallZ, kBackWallZ + 0.1f, steel, metal_look);
    // Builds the left side with -1, then the right with +1. Bounds are worked out for the right
    // side and mirrored for the left.
    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0.0f;
        // Guides beside the plow's stroke, from the board's edge outwards.
        const float gx0 = kBoardHalfWidth, gx1 = kBoardHalfWidth + kGuideThickness;
        // Starts at the board's edge and reaches down through its full thickness, so no slit is
        // left between board and guide for a coin to slip into.
        BlockBetween(machine_object, left ? "GuideLeft" : "GuideRight", left ? -gx1 : gx0, left ? -gx0 : gx1,
                     kBoardTopY - kBoardThickness, kGuideTopY, kGuideFrontZ, kBackWallZ, steel, metal_look);
        // Glass side panels outside the gutters.
        const float px0 = kGutterOuterX, px1 = kGutterOuterX + kSidePanelThickness;
        BlockBetween(machine_object, left ? "SidePanelLeft" : "SidePanelRight", left ? -px1 : px0,
                     left ? -px0 : px1, kCatchFloorY, kSidePanelTopY, kCollectionTriggerFrontZ - 0.1f,
                     kBackWallZ + 0.1f, glass, glass_look);
    }
    // Has no look, so it is never drawn. It reaches 0.2 past the gutters' outer sides, under the
    // glass panels.
    BlockBetween(machine_object, "CatchFloor", -kGutterOuterX - 0.2f, kGutterOuterX + 0.2f,
                 kCatchFloorY - 0.1f, kCatchFloorY, kCatchFloorFrontZ, kBackWallZ + 0.1f, steel);
}

void BuildPlow(engine::GameObject* machine_object, MachineOriginal* machine) {
    // The plow's origin is the middle of its underside, which rests at board height. The box and
    // the visual are therefore both raised by half the plow's height, and the two must be kept in
    // step.
    engine::GameObject* object = machine_object->CreateChild("Plow");
    Plow* plow = object->AddComponent<Plow>();
    plow->m_max_z = kPlowExtendedZ;
    plow->m_min_z = kPlowRetractedZ;
    plow->m_mega_push_max_z = kPlowMegaPushZ;
    // Starts fully retracted, using the limit just set on the component, so the starting place
    // can't differ from the end of the stroke.
    object->transform()->set_localPosition({0.0f, kBoardTopY, plow->m_min_z});
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->set_size({kPlowWidth, kPlowHeight, kPlowDepth});
    box->set_center({0.0f, kPlowHeight * 0.5f, 0.0f});
    box->set_sharedMaterial(SurfaceMaterial("PlowFace", 0.35f));
    auto* body = object->AddComponent<engine::Rigidbody>();
    // A kinematic body is moved by code and pushes coins without being pushed back; gravity is off
    // for the same reason.
    body->set_isKinematic(true);
    body->set_useGravity(false);
    static const auto cube = engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cube);
    engine::GameObject* visual = object->CreateChild("Visual");
    visual->transform()->set_localPosition({0.0f, kPlowHeight * 0.5f, 0.0f});
    visual->transform()->set_localScale({kPlowWidth, kPlowHeight, kPlowDepth});
    visual->AddComponent<engine::MeshRenderer>(cube)->set_sharedMaterial(Look(Color{0.7f, 0.72f, 0.78f}));
    // Coins that come to rest on the plow's top have landed too.
    TriggerBetween(object, "PlowTopLanding", -kPlowWidth * 0.5f, kPlowWidth * 0.5f, kPlowHeight - 0.01f,
                   kPlowHeight + 0.02f, -kPlowDepth * 0.5f, kPlowDepth * 0.5f)
        ->gameObject()
        ->AddComponent<CoinLandingTrigger>();
    // The component gives the machine control over the stroke, and the transform gives it the
    // plow's place. Both belong to the same object.
    machine->plow = plow;
    machine->m_Trans_Plow = object->transform();
}

void BuildDetectors(engine::GameObject* machine_object) {
    // Covers the space in front of the board's front edge over the full width, gutters included.
    // It ends at `kFrontEdgeZ`, where the gutter triggers begin, so the volumes meet there without
    // overlapping.
    TriggerBetween(machine_object, "CollectionTrigger", -kGutterOuterX, kGutterOuterX,
                   kCollectionVolumeBottomY, kCollectionTriggerTopY, kCollectionVolumeFrontZ, kFrontEdgeZ)
        ->gameObject()
        ->AddComponent<DetectorCollection>();
    // The gutter triggers run beside the board from its front edge to the back wall. They carry
    // the same component on both sides, so left and right losses are detected alike.
    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0.0f;
        const float x0 = kGutterInnerX, x1 = kGutterOuterX;
        TriggerBetween(machine_object, left ? "GutterLeft" : "GutterRight", left ? -x1 : x0, left ? -x0 : x1,
                       kGutterTriggerBottomY, kGutterTriggerTopY, kFrontEdgeZ, kBackWallZ)
            ->gameObject()
            ->AddComponent<DetectorGutter>();
    }
    // The catcher under the cabinet: one more gutter, far out of sight.
    TriggerBetween(machine_object, "OutOfCabinetCatcher", -kOutOfCabinetHalfWidth, kOutOfCabinetHalfWidth,
                   kOutOfCabinetBottomY, kOutOfCabinetTopY, kOutOfCabinetFrontZ, kOutOfCabinetBackZ)
        ->gameObject()
        ->AddComponent<DetectorGutter>();
    // The board's landing trigger: coins resting on the board reach 2 cm into it.
    TriggerBetween(machine_object, "LandingTrigger", -kBoardHalfWidth, kBoardHalfWidth, kBoardTopY - 0.05f,
                   kBoardTopY + 0.02f, kFrontEdgeZ, kScraperFrontZ)
        ->gameObject()
        ->AddComponent<CoinLandingTrigger>();
}

void BuildWalls(engine::GameObject* machine_object, MachineOriginal* machine) {
    const auto wall_material = SurfaceMaterial("CoinWall", 0.2f);
    const auto wall_look = Look(Color{0.95f, 0.75f, 0.2f, 0.6f}, engine::ShaderType::Transparent);
    // The walls fill the open stretch from the front edge to where the fixed guides begin. Taking
    // the length from those two constants keeps wall and guide joined if either moves.
    const float length = kGuideFrontZ - kFrontEdgeZ;
    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0.0f;
        // Built in the lowered position, the same height that is handed to `CoinWall` as inactive,
        // so a new machine starts with its walls down.
        engine::BoxCollider* box =
            Block(machine_object, left ? "CoinWallLeft" : "CoinWallRight",
                  {side * kCoinWallX, kCoinWallLoweredY, (kFrontEdgeZ + kGuideFrontZ) * 0.5f},
                  {kCoinWallThickness, kCoinWallHeight, length}, wall_material, wall_look);
        engine::GameObject* object = box->gameObject();
        auto* body = object->AddComponent<engine::Rigidbody>();
        // The walls move by code while coins may lie against them, so they need a kinematic body
        // that contacts can't shift.
        body->set_isKinematic(true);
        body->set_useGravity(false);
        auto* wall = object->AddComponent<CoinWall>();
        wall->m_inactive_position_y = kCoinWallLoweredY;
        wall->m_active_position_y = kCoinWallRaisedY;
        wall->playAudio = !left;  // one raise sound for both walls
        // The loop runs left first, so index 0 is the left wall and index 1 the right one.
        machine->walls.emplace_back(wall);
        (left ? machine->m_Trans_WallLeft : machine->m_Trans_WallRight) = object->transform();
    }
}

/// The touch strip over the back of the field, on its own layer so that coins pass through it.
void BuildDropZone(engine::GameObject* machine_object, MachineOriginal* machine) {
    // A flat trigger 4 cm thick whose top face is at `kDropStripY`. Its centre is thus 2 cm lower,
    // which the offsets below have to allow for.
    engine::BoxCollider* strip =
        TriggerBetween(machine_object, "DropZone", -kDropStripHalfWidth, kDropStripHalfWidth,
                       kDropStripY - 0.04f, kDropStripY, kDropStripFrontZ, kDropStripBackZ);
    engine::GameObject* zone = strip->gameObject();
    zone->set_layer(kDropZoneLayer);
    // The curtain shares the zone's object, so a tap on it is a tap on the zone.
    auto* curtain = zone->AddComponent<engine::BoxCollider>();
    curtain->set_isTrigger(true);
    // The zone's object sits at the strip's centre, while the curtain is worked out in machine
    // space. Subtracting this centre converts it: a target z of 0.5 with the strip's centre at 0.3
    // gives a local 0.2.
    const Vector3 strip_center = zone->transform()->localPosition();
    curtain->set_center(
        Vector3{0.0f, (kDropStripY + kDropCurtainTopY) * 0.5f, (kDropCurtainFrontZ + kScraperFrontZ) * 0.5f} -
        strip_center);
    // Stands on the strip's top face and reaches up to `kDropCurtainTopY`, and back as far as the
    // scraper's front, with the same width as the strip.
    curtain->set_size(
        {2.0f * kDropStripHalfWidth, kDropCurtainTopY - kDropStripY, kScraperFrontZ - kDropCurtainFrontZ});
    auto* button = zone->AddComponent<CoinDropButton>();
    // The two markers are children of the machine, not of the zone, so their positions are plain
    // machine coordinates. The visible strip is stretched between the same two depths.
    engine::GameObject* front = machine_object->CreateChild("DropZoneFront");
    front->transform()->set_localPosition({0.0f, kDropStripY, kDropZoneFrontMarkerZ});
    engine::GameObject* back = machine_object->CreateChild("DropZoneBack");
    back->transform()->set_localPosition({0.0f, kDropStripY, kDropZoneBackMarkerZ});
    button->m_drop_zone_front = front;
    button->m_drop_zone_back = back;
    // What the player sees: a glowing strip across the back.
    static const auto cube = engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cube);
    engine::GameObject* visual = zone->CreateChild("Strip");
    // Only the colliders' object needs the drop-zone layer; the picture goes on layer 0.
    visual->set_layer(0);
    // The 0.02 lifts the visual from the strip's centre to its top face at `kDropStripY`. The z
    // term is the middle of the two markers minus the strip's own centre, as the parent is already
    // there.
    visual->transform()->set_localPosition({0.0f, 0.02f,
                                            (kDropZoneFrontMarkerZ + kDropZoneBackMarkerZ) * 0.5f -
                                                (kDropStripFrontZ + kDropStripBackZ) * 0.5f});
    visual->transform()->set_localScale(
        {2.0f * kDropStripHalfWidth, 0.005f, kDropZoneBackMarkerZ - kDropZoneFrontMarkerZ});
    visual->AddComponent<engine::MeshRenderer>(cube)->set_sharedMaterial(
        Look(Color{1.0f, 0.85f, 0.3f, 0.25f}, engine::ShaderType::Additive));
    // The machine keeps a list of buttons; this build adds one.
    machine->coinDropButtons.emplace_back(button);
}

// The name is given to both the object and the component, so the two can't drift apart. `random`
// is passed on as the flag for the random list.
void AddMarker(engine::GameObject* machine_object, const char* name, const Point& at, bool random) {
    engine::GameObject* object = machine_object->CreateChild(name);
    object->transform()->set_localPosition({at.x, at.y, at.z});
    auto* marker = object->AddComponent<NamedTransform>();
    marker->m_name = name;
    marker->m_add_to_random_transform_list = random;
}

// Makes a bare transform without a `NamedTransform`. The caller must store the returned pointer
// where the machine will look for it.
engine::Transform* AddPoint(engine::GameObject* machine_object, const char* name, const Point& at) {
    engine::GameObject* object = machine_object->CreateChild(name);
    object->transform()->set_localPosition({at.x, at.y, at.z});
    return object->transform();
}

// Three markers go to the random list: the item spawn, the daily quest spawn and the random
// target. The others are left out of it.
void BuildMarkers(engine::GameObject* machine_object, MachineOriginal* machine) {
    AddMarker(machine_object, "ItemSpawnTransform", kItemSpawnPoint, true);
    AddMarker(machine_object, "GiantItemSpawnTransform", kGiantItemSpawnPoint, false);
    AddMarker(machine_object, "InitialItemSpawnTransform", kInitialItemSpawnPoint, false);
    AddMarker(machine_object, "TrinketSpawnTransform", kTrinketSpawnPoint, false);
    AddMarker(machine_object, "DailyQuestItemSpawnTransformCenter", kDailyQuestItemSpawnPoint, true);
    AddMarker(machine_object, "SpawnTargetRandom", kSpawnTargetRandomPoint, true);
    AddMarker(machine_object, "LevelRewardSpawnTransform", kLevelRewardSpawnPoint, false);
    AddMarker(machine_object, "ImpulseSaveTransform", kImpulseSavePoint, false);
    // The reward box and the jackpot effect start at the same point but get separate transforms,
    // so moving one leaves the other in place.
    machine->rewardBoxLcoations = AddPoint(machine_object, "RewardBoxLocation", kRewardBoxPoint);
    machine->m_Trans_JackportEffectLocation =
        AddPoint(machine_object, "JackpotEffectLocation", kRewardBoxPoint);
}

/// One segmented light on the scraper's face, lit from the left.
engine::Handle<MachineIndicator> BuildIndicator(engine::GameObject* machine_object, const char* name, float x,
                                                MachineIndicator::IndicatorType type, const Color& lit) {
    // Builds a plain working light: a row of cubes centred on `x`, all unlit at first.
    // `DressMachine` later swaps the segments and materials but keeps this component and its type.
    engine::GameObject* object = machine_object->CreateChild(name);
    object->transform()->set_localPosition({x, kIndicatorY, kIndicatorZ});
    auto* indicator = object->AddComponent<MachineIndicator>();
    indicator->indicatorType = type;
    indicator->activeMaterial = Look(lit, engine::ShaderType::Unlit);
    // The unlit colour is a fifth of the lit one per channel, so the hue stays readable: (0.3,
    // 1.0, 0.4) becomes (0.06, 0.2, 0.08).
    indicator->deactiveMaterial =
        Look(Color{lit.r * 0.2f, lit.g * 0.2f, lit.b * 0.2f}, engine::ShaderType::Unlit);
    // This is the same material object as the active one, not a copy, so a change to it shows on
    // the lit segments too.
    indicator->lightMaterial = indicator->activeMaterial;
    static const auto cube = engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cube);
    const float pitch = kIndicatorSegmentWidth + kIndicatorSegmentGap;
    // Centres the row on the indicator's origin. Five segments at a pitch of 0.1 would start at
    // -0.2 and end at 0.2.
    const float first = -pitch * static_cast<float>(kIndicatorSegments - 1) * 0.5f;
    for (int i = 0; i < kIndicatorSegments; ++i) {
        engine::GameObject* segment = object->CreateChild("Segment" + std::to_string(i));
        segment->transform()->set_localPosition({first + pitch * static_cast<float>(i), 0.0f, 0.0f});
        segment->transform()->set_localScale({kIndicatorSegmentWidth, kIndicatorSegmentHeight, 0.01f});
        auto* renderer = segment->AddComponent<engine::MeshRenderer>(cube);
        renderer->set_sharedMaterial(indicator->deactiveMaterial);
        // Segments are added from left to right, and the index is the order along the row. A
        // decoration is added in the same pass, so both lists match index by index.
        indicator->progressIndicator.emplace_back(renderer);
        // An empty object that is switched off; it keeps the decoration list as long as the
        // segment list until the real decorations replace it.
        engine::GameObject* deco = segment->CreateChild("Glow");
        deco->SetActive(false);
        indicator->decoration.emplace_back(deco);
    }
    return indicator;
}

void BuildIndicators(engine::GameObject* machine_object, MachineOriginal* machine) {
    machine->premiumIndicator =
        BuildIndicator(machine_object, "PremiumIndicator", kPremiumIndicatorX,
                       MachineIndicator::IndicatorType::Cash, Color{0.3f, 1.0f, 0.4f});
    machine->specialCoinIndicator =
        BuildIndicator(machine_object, "SpecialCoinIndicator", kSpecialIndicatorX,
                       MachineIndicator::IndicatorType::Special, Color{1.0f, 0.8f, 0.2f});
    machine->mysteryBoxIndicator =
        BuildIndicator(machine_object, "MysteryBoxIndicator", kMysteryBoxIndicatorX,
                       MachineIndicator::IndicatorType::MysteryBox, Color{0.8f, 0.4f, 1.0f});
    // Needs the special indicator to exist already, since it shares that indicator's lit material.
    machine->machineLightIndicatorMaterial = machine->specialCoinIndicator.get()->activeMaterial;
    // These two points are opposite corners of a frame round the special indicator, 0.6 wide and
    // 0.2 high, centred on it.
    machine->indicatorTutorialLocation_TopRight =
        AddPoint(machine_object, "IndicatorTutorialTopRight",
                 {kSpecialIndicatorX + 0.3f, kIndicatorY + 0.1f, kIndicatorZ});
    machine->indicatorTutorialLocation_BottomLeft =
        AddPoint(machine_object, "IndicatorTutorialBottomLeft",
                 {kSpecialIndicatorX - 0.3f, kIndicatorY - 0.1f, kIndicatorZ});
}

// Coins, walls and indicators get separate sources, so a sound or setting on one doesn't disturb
// the others. No clips are assigned here.
void BuildSound(engine::GameObject* machine_object, MachineOriginal* machine) {
    machine->coinAudioSource = machine_object->CreateChild("CoinAudio")->AddComponent<engine::AudioSource>();
    machine->raiseWallAudioSource =
        machine_object->CreateChild("RaiseWallAudio")->AddComponent<engine::AudioSource>();
    machine->indicatorAudioSource =
        machine_object->CreateChild("IndicatorAudio")->AddComponent<engine::AudioSource>();
}

/// The cabinet's looks, and the indicator lights wired to the segments and materials it built.
void DressMachine(engine::GameObject* machine_object, MachineOriginal* machine) {
    const looks::CabinetLook look = looks::DressCabinet(machine_object);
    // Replaces the contents of an existing indicator instead of the indicator itself, so the
    // handles held by the machine stay valid. An empty handle is skipped.
    auto use = [](const engine::Handle<MachineIndicator>& handle, const looks::IndicatorLook& light) {
        MachineIndicator* indicator = handle.get();
        if (!indicator)
            return;
        // The plain cubes must be hidden before the list is overwritten, because the list is the
        // way to reach them here. They are disabled, not destroyed, so their objects remain in the
        // machine.
        for (const auto& stand_in : indicator->progressIndicator)
            if (engine::Renderer* r = stand_in.get())
                r->set_enabled(false);
        indicator->progressIndicator.assign(light.segments.begin(), light.segments.end());
        indicator->decoration.assign(light.decorations.begin(), light.decorations.end());
        // Both fields must again point to one material, as in `BuildIndicator`; otherwise a change
        // to the light's material would no longer show on the lit segments.
        indicator->activeMaterial = indicator->lightMaterial = light.active;
        indicator->deactiveMaterial = light.inactive;
    };
    use(machine->premiumIndicator, look.premium);
    use(machine->specialCoinIndicator, look.special);
    use(machine->mysteryBoxIndicator, look.mysteryBox);
    // This still refers to the plain light's material, so it has to be moved to the new one as
    // well or it would affect segments that are no longer drawn.
    machine->machineLightIndicatorMaterial = look.special.active;
}

}  // namespace

// Returns a component living on the new child of `parent`. The child stays inactive, so the caller
// gets a template to be instantiated, not a running machine.
Machine* BuildMachineTolvane(engine::GameObject* parent) {
    engine::GameObject* object = parent->CreateChild("Tolvane");
    // A template: its components come to life only in the instance the machine manager activates.
    object->SetActive(false);
    // Comes before the building steps, because they write their results into this component.
    auto* machine = object->AddComponent<MachineOriginal>();
    machine->identifier = "Tolvane";
    object->AddComponent<RigidBodySettingsApplier>();
    BuildCabinet(object, machine);
    BuildPlow(object, machine);
    BuildDetectors(object);
    BuildCoinWaveLandingTrigger(object, machine);
    BuildWalls(object, machine);
    // The layer rule that follows is a setting of the physics as a whole, not of this object, so
    // it holds for everything on those two layers.
    BuildDropZone(object, machine);
    // Touches reach the drop strip; coins fall through it.
    engine::Physics::IgnoreLayerCollision(kDropZoneLayer, ItemLayers::Field);
    BuildMarkers(object, machine);
    // Has to run before `DressMachine`, which would otherwise find empty indicator handles and
    // leave the lights unconnected.
    BuildIndicators(object, machine);
    BuildSpecialSpawnDisplay(object, machine);
    BuildSound(object, machine);
    BuildCoinTemplates(object, machine);
    AttachEffectRewards(machine);
    DressMachine(object, machine);
    // The layouts are plain data set on the finished machine; no part built above reads them here.
    machine->m_basic_coin_layout_data = TolvaneBasicLayout();
    machine->m_variable_layout_data_sets = TolvaneVariableLayouts();
    return machine;
}

}  // namespace content
