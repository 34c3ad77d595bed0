#include "content/chests/RewardBoxContent.h"

#include <string>

#include "app/gui/GUIManager.h"
#include "content/looks/ShapeKit.h"
#include "engine/core/Core.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "rewards/delivery/RewardBoxManager.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using looks::ShapeKit;
using Pose = ShapeKit::Pose;

// The box is 110 UI units across; its parts are modelled 1 across.
constexpr float kBoxSize = 110.0f;
// Prizes in the slots show about 40 UI units across (their models are about 0.4 across).
constexpr float kSlotScale = 100.0f;

std::shared_ptr<engine::Material> Lit(const char* name, Color color, float metallic) {
    auto m = engine::Material::Create(engine::ShaderType::Lit, color, name);
    m->SetFloat("_Specular", 0.6f + metallic);
    m->SetFloat("_Shininess", 50.0f);
    m->SetFloat("_Metallic", metallic);
    return m;
}

void Mesh(GameObject* parent, const char* name, const engine::MeshAssembler& assembler,
          std::shared_ptr<engine::Material> material) {
    parent->CreateChild(name)->AddComponent<engine::MeshRenderer>(assembler.Build(name), std::move(material));
}

engine::Transform* Anchor(GameObject* parent, const char* name, Vector3 position) {
    GameObject* anchor = parent->CreateChild(name);
    anchor->transform()->set_localPosition(position);
    return anchor->transform();
}

RewardBoxBehaviour* BuildBoxModel(GameObject* parent) {
    GameObject* box = parent->CreateChild("RewardBox");
    auto* behaviour = box->AddComponent<RewardBoxBehaviour>();
    GameObject* model = box->CreateChild("Model");
    model->transform()->set_localScale({kBoxSize, kBoxSize, kBoxSize});
    model->transform()->set_localEulerAngles({-20.0f, 0, 0});
    engine::MeshAssembler wood, metal;
    ShapeKit w(wood), m(metal);
    w.Box({{0, 0.22f, 0}, {0, 0, 0}, {1.0f, 0.44f, 0.6f}}, 0.05f);
    for (float x : {-0.42f, 0.42f})
        m.Box({{x, 0.22f, 0}, {0, 0, 0}, {0.08f, 0.46f, 0.63f}});
    m.Box({{0, 0.4f, -0.31f}, {0, 0, 0}, {0.16f, 0.12f, 0.03f}});
    Mesh(model, "Body", wood, Lit("Reward box wood", {0.55f, 0.32f, 0.14f}, 0.1f));
    Mesh(model, "Bands", metal, Lit("Reward box metal", {0.95f, 0.78f, 0.3f}, 0.8f));
    // The lid turns about its back edge.
    GameObject* lid = model->CreateChild("Lid");
    lid->transform()->set_localPosition({0, 0.44f, 0.3f});
    engine::MeshAssembler lid_wood;
    ShapeKit l(lid_wood);
    l.Box({{0, 0.05f, -0.3f}, {0, 0, 0}, {1.04f, 0.1f, 0.64f}}, 0.1f);
    Mesh(lid, "LidBody", lid_wood, Lit("Reward box lid", {0.62f, 0.36f, 0.16f}, 0.1f));
    behaviour->lid = lid->transform();
    // Four slots in a row over the open box.
    for (int i = 0; i < 4; ++i) {
        engine::Transform* slot =
            Anchor(box, ("Slot" + std::to_string(i)).c_str(), {-36.0f + 24.0f * i, 40.0f, -20.0f});
        slot->set_localScale({kSlotScale, kSlotScale, kSlotScale});
        behaviour->enterLcoation.emplace_back(slot);
    }
    return behaviour;
}

}  // namespace

void BuildRewardBox(GameObject* gui_object, RewardBoxManager& box) {
    box.transform()->SetParent(gui_object->transform(), false);
    GameObject* root = box.gameObject();
    // Out of sight above the screen; hanging under the top bar on the right; in the middle for a
    // purchase; over the machine's reward-box point (its parent is placed at start-up) for a drop.
    box.defaultLocation = Anchor(root, "defaultLocation", {0, 700, -40});
    box.hangingLocation = Anchor(root, "hangingLocation", {200, 330, -40});
    box.collectLocation = Anchor(root, "collectLocation", {0, 60, -40});
    GameObject* spawn_parent = root->CreateChild("spawnLocationParent");
    box.spawnLocation = Anchor(spawn_parent, "spawnLocation", {0, 0, -40});
    box.rewardBox = BuildBoxModel(box.defaultLocation->gameObject());
    box.rewardBox->gameObject()->SetLayerRecursively(GUIManager::MODEL_LAYER);
}

}  // namespace content
