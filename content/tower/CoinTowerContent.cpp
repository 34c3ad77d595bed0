#include "content/tower/CoinTowerContent.h"

#include <cmath>
#include <memory>
#include <string>

#include "app/framework/resources/ResourceRegistry.h"
#include "content/looks/CoinDressing.h"
#include "content/machine/TolvaneGeometry.h"
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "machine/core/Machine.h"
#include "machine/tower/CoinTowerCollapseTrigger.h"
#include "machine/tower/CoinTowerCreator.h"
#include "machine/tower/CoinTowerDoor.h"
#include "machine/tower/CoinTowerLayers.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

constexpr const char* kTowerCoinPath = "CoinTower/TowerCoin";
// A tower coin weighs about what a played coin weighs, so the collapse burst (forces for one physics
// step) throws it about a metre per second.
constexpr float kTowerCoinMass = 0.1f;
// The collapse bar hangs over the front of the field, above where coins lie: a standing tower pushed
// forward, or a tipping one, reaches it before the front edge.
constexpr float kCollapseBarZ = -2.5f;
constexpr float kCollapseBarBottomY = 0.6f;
constexpr float kCollapseBarTopY = 1.6f;

std::shared_ptr<engine::Material> Lit(const std::string& name, Color color) {
    return engine::Material::Create(engine::ShaderType::Lit, color, name);
}

GameObject* Shape(GameObject* parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                  std::shared_ptr<engine::Material> material, Vector3 position, Vector3 scale) {
    GameObject* go = parent->CreateChild(name);
    go->transform()->set_localPosition(position);
    go->transform()->set_localScale(scale);
    go->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return go;
}

std::unique_ptr<GameObject> BuildTowerCoinTemplate() {
    auto coin = GameObject::CreateTemplate("Tower Coin");
    const float r = CoinTowerCreator::COIN_RADIUS, h = CoinTowerCreator::COIN_HEIGHT;
    auto* collider = coin->AddComponent<engine::MeshCollider>();
    collider->SetDisc(r, h);
    auto* body = coin->AddComponent<engine::Rigidbody>();
    body->set_mass(kTowerCoinMass);
    // The plain coin's own look, so the tower reads as a stack of the coins it pays.
    looks::DressCoin(coin.get(), looks::CoinLook::Gold, {2.0f * r, h});
    return coin;
}

// The collar of the open door: a low ring of steel segments round the opening, standing while the
// tower rises so the field's coins bank against it instead of sliding onto the opening. It meets the
// field's coins only (the tower and the items moved off the door pass through it).
constexpr int kCollarSegments = 16;
constexpr float kCollarRadius = CoinTowerCreator::DOOR_RADIUS + 0.04f;
constexpr float kCollarHeight = 0.05f;
constexpr float kCollarThickness = 0.03f;

void BuildDoorCollar(GameObject* door_object, CoinTowerDoor* door, std::shared_ptr<engine::Material> steel) {
    GameObject* collar = door_object->CreateChild("Collar");
    collar->set_layer(CoinTowerLayers::DoorCollar);
    const float pi = 3.14159265f;
    // Segments a little longer than their share of the circle, so the ring has no gaps.
    const float length = 2.0f * pi * kCollarRadius / kCollarSegments * 1.08f;
    for (int i = 0; i < kCollarSegments; ++i) {
        const float degrees = 360.0f * static_cast<float>(i) / kCollarSegments;
        const float a = degrees * pi / 180.0f;
        GameObject* segment = collar->CreateChild("Segment " + std::to_string(i));
        segment->set_layer(CoinTowerLayers::DoorCollar);
        segment->transform()->set_localPosition(
            {std::cos(a) * kCollarRadius, kCollarHeight * 0.5f, std::sin(a) * kCollarRadius});
        // Each segment runs along the circle: its local x is the tangent.
        segment->transform()->set_localRotation(engine::Quaternion::Euler({0, 90.0f - degrees, 0}));
        auto* box = segment->AddComponent<engine::BoxCollider>();
        box->set_size({length, kCollarHeight, kCollarThickness});
        box->set_enabled(false);
        door->doorColliders.emplace_back(box);
        Shape(segment, "Plate", engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cube), steel, {0, 0, 0},
              {length, kCollarHeight, kCollarThickness});
    }
    collar->SetActive(false);
    door->openParts = collar;
}

CoinTowerDoor* BuildDoor(GameObject* machine) {
    GameObject* door_object = machine->CreateChild("CoinTowerDoor");
    const auto& p = tolvane::kCoinTowerDoorPoint;
    door_object->transform()->set_localPosition({p.x, p.y, p.z});
    auto* door = door_object->AddComponent<CoinTowerDoor>();
    const float radius = CoinTowerCreator::DOOR_RADIUS;
    door->leafTravel = radius;
    // The pit under the leaves, seen while they are open.
    Shape(door_object, "Pit", engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cylinder),
          Lit("Tower pit", {0.02f, 0.02f, 0.04f, 1}), {0, 0.002f, 0}, {2 * radius, 0.001f, 2 * radius});
    // Dark steel close to the board's blue, so the closed hatch sits quietly in the field.
    auto steel = Lit("Tower door", {0.24f, 0.27f, 0.38f, 1});
    steel->SetFloat("_Specular", 0.35f);
    steel->SetFloat("_Metallic", 0.4f);
    const char* names[] = {"Left leaf", "Right leaf"};
    const float sides[] = {-1.0f, 1.0f};
    for (int i = 0; i < 2; ++i) {
        GameObject* leaf = door_object->CreateChild(names[i]);
        leaf->transform()->set_localPosition({sides[i] * radius * 0.5f, 0.004f, 0});
        Shape(leaf, "Plate", engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cube), steel, {0, 0, 0},
              {radius * 0.98f, 0.006f, 2 * radius});
        (i == 0 ? door->leftLeaf : door->rightLeaf) = leaf->transform();
    }
    // The ring of lamps around the door.
    GameObject* lights = door_object->CreateChild("Lights");
    auto lamp =
        engine::Material::Create(engine::ShaderType::Unlit, {1.0f, 0.85f, 0.3f, 1}, "Tower door lamp");
    constexpr int kLamps = 16;
    for (int i = 0; i < kLamps; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kLamps;
        Shape(lights, "Lamp " + std::to_string(i),
              engine::Mesh::CreatePrimitive(engine::PrimitiveType::Sphere), lamp,
              {std::cos(a) * (radius + 0.06f), 0.01f, std::sin(a) * (radius + 0.06f)}, {0.04f, 0.02f, 0.04f});
    }
    lights->SetActive(false);
    door->decoration = lights;
    auto chrome = Lit("Tower door collar", {0.78f, 0.8f, 0.86f, 1});
    chrome->SetFloat("_Specular", 0.8f);
    chrome->SetFloat("_Metallic", 0.6f);
    BuildDoorCollar(door_object, door, chrome);
    return door;
}

void BuildCollapseTrigger(GameObject* machine) {
    GameObject* bar = machine->CreateChild("CoinTowerCollapseTrigger");
    bar->set_layer(CoinTowerLayers::CollapseTrigger);
    bar->transform()->set_localPosition({0, (kCollapseBarBottomY + kCollapseBarTopY) * 0.5f, kCollapseBarZ});
    auto* box = bar->AddComponent<engine::BoxCollider>();
    box->set_size({2.0f * tolvane::kBoardHalfWidth, kCollapseBarTopY - kCollapseBarBottomY, 0.1f});
    bar->AddComponent<CoinTowerCollapseTrigger>();
}

}  // namespace

void BuildCoinTowerMachineParts(GameObject* machine_template) {
    if (!machine_template)
        return;
    CoinTowerDoor* door = BuildDoor(machine_template);
    if (auto* machine = machine_template->GetComponent<Machine>())
        machine->coinTowerDoor = door;
    BuildCollapseTrigger(machine_template);
}

void BuildCoinTowerCreator(CoinTowerCreator* creator) {
    if (!creator)
        return;
    if (!ResourceRegistry::FindTemplate(kTowerCoinPath))
        ResourceRegistry::RegisterTemplate(kTowerCoinPath, BuildTowerCoinTemplate());
    creator->coinTemplate = ResourceRegistry::FindTemplate(kTowerCoinPath);
    auto material = std::make_shared<engine::PhysicMaterial>();
    material->dynamicFriction = 0.4f;
    material->staticFriction = 0.4f;
    material->bounciness = 0.0f;
    creator->coinTowerPhysicMaterial = material;

    GameObject* base = creator->gameObject()->CreateChild("Coin Tower Base");
    base->transform()->set_position({0, CoinTowerCreator::BUILD_Y, CoinTowerCreator::DOOR_Z_OFFSET});
    Shape(base, "Platform", engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cylinder),
          Lit("Tower platform", {0.7f, 0.72f, 0.8f, 1}), {0, -0.02f, 0},
          {2 * CoinTowerCreator::DOOR_RADIUS * 0.96f, 0.02f, 2 * CoinTowerCreator::DOOR_RADIUS * 0.96f});
    base->SetActive(false);
    creator->baseItem = base->transform();
}

}  // namespace content
