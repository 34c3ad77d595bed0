/*
 * Builds a small 3D stage under the manager's object and hands its pieces over through the
 * manager's fields: a camera, two anchors, three particle effects and two icon templates.
 * BuildPerspectiveChestView runs the steps, BuildEffects fills in the particle looks, and
 * IconTemplate wraps the meshes from BuildCoin and BuildCash. The stage and its camera meet only
 * through PERSPECTIVE_LAYER, so an object left off that layer is not drawn by this camera. The
 * icon templates live in the resource registry instead of under the stage, and therefore receive
 * the layer separately.
 */
#include "content/chests/PerspectiveChestView.h"

#include <memory>
#include <string>

#include "app/framework/resources/ResourceRegistry.h"
#include "app/gui/GUIManager.h"
#include "content/effects/FeedbackParticles.h"
#include "content/looks/ShapeKit.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "rewards/chests/PerspectiveChestManager.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using looks::ShapeKit;
using Pose = ShapeKit::Pose;
using Shape = engine::ParticleSystem::ShapeType;

// The view's own space is in the interface's units (the suitcase is 640 across). It stands far below
// the machine, where no other camera looks.
const Vector3 kViewPosition{0.0f, -60000.0f, 0.0f};
// The camera looks down on the suitcase from the front; the icons burst up to 750 above it.
const Vector3 kCameraPosition{0.0f, 620.0f, -1500.0f};
// The target lies 290 below the camera and 1500 in front of it, a downward tilt of about 11
// degrees. Aiming above the suitcase's base leaves room in the picture for the burst.
const Vector3 kCameraLookAt{0.0f, 330.0f, 0.0f};
// Over the interface and its models.
constexpr float kCameraDepth = 12.0f;
// Scale from modelling units to the view's units: a length of 1 in BuildCoin or BuildCash becomes
// 78.
constexpr float kIconSize = 78.0f;

// One metallic value also drives the highlight and the reflection: 0.8 gives a specular of 1.3 and
// a reflection of 0.24. Specular passes 1 as soon as metallic exceeds 0.5.
std::shared_ptr<engine::Material> Lit(const std::string& name, Color color, float metallic, float shininess) {
    auto m = engine::Material::Create(engine::ShaderType::Lit, color, name);
    m->SetFloat("_Specular", 0.5f + metallic);
    m->SetFloat("_Shininess", shininess);
    m->SetFloat("_Metallic", metallic);
    m->SetFloat("_Reflection", metallic * 0.3f);
    return m;
}

// Turns the collected geometry into one child with one material, so a model in two materials needs
// two assemblers and two calls. An empty assembler adds no child.
void Emit(GameObject* parent, const std::string& name, engine::MeshAssembler& mesh,
          const std::shared_ptr<engine::Material>& material) {
    if (mesh.vertexCount() == 0)
        return;
    GameObject* part = parent->CreateChild(name);
    part->AddComponent<engine::MeshRenderer>(mesh.Build(name), material);
}

/// A root whose first child is the visible icon, registered as a template under `path`.
GameObject* IconTemplate(const std::string& path, const std::string& name, void (*build)(GameObject* icon)) {
    // The size goes on the child, so the root keeps a scale of 1 and a clone's root can be moved,
    // turned or scaled without overwriting it.
    auto root = GameObject::CreateTemplate(name);
    GameObject* icon = root->CreateChild("Icon");
    icon->transform()->set_localScale({kIconSize, kIconSize, kIconSize});
    build(icon);
    // Has to come before the registration, which moves `root` away and leaves it empty. That is
    // also why the returned pointer is looked up in the registry.
    root->SetLayerRecursively(PerspectiveChestManager::PERSPECTIVE_LAYER);
    ResourceRegistry::RegisterTemplate(path, std::move(root));
    return ResourceRegistry::FindTemplate(path);
}

/// A gold coin standing up to face the camera: a thick disc with a raised rim and a star.
void BuildCoin(GameObject* icon) {
    engine::MeshAssembler face, rim;
    ShapeKit f{face}, r{rim};
    // A quarter turn about x brings the disc's axis from y to z, towards the camera.
    f.Cylinder({{0, 0, 0}, {90, 0, 0}, {1.0f, 0.16f, 1.0f}}, 24);
    r.Torus({{0, 0, 0}, {90, 0, 0}, {0.94f, 0.94f, 0.94f}}, 0.07f, 24);
    // The two stars turn in opposite directions, +90 at z -0.085 and -90 at z 0.085, so the same
    // end of the prism faces outwards on both sides.
    for (float z : {-0.085f, 0.085f})
        r.Prism({{0, 0, z}, {z < 0 ? 90.0f : -90.0f, 0, 0}, {0.42f, 0.02f, 0.42f}},
                ShapeKit::Star(5, 1.0f, 0.45f));
    Emit(icon, "CoinFace", face, Lit("Perspective coin", Color{1.0f, 0.78f, 0.22f}, 0.8f, 70.0f));
    Emit(icon, "CoinRim", rim, Lit("Perspective coin rim", Color{0.95f, 0.62f, 0.12f}, 0.9f, 90.0f));
}

/// A green cut gem, the premium currency.
void BuildCash(GameObject* icon) {
    engine::MeshAssembler gem;
    ShapeKit g{gem};
    // The profile lists radius and height, from the bottom point through the widest ring (0.5 at
    // 0.6) to the flat top at 0.82. Eight sides give the cut facets, and the -0.45 offset puts the
    // gem at -0.45 to 0.37, roughly centred on its pivot.
    g.Lathe({{0, -0.45f, 0}, {0, 0, 0}, {1.0f, 1.0f, 1.0f}},
            {{0, 0}, {0.5f, 0.6f}, {0.34f, 0.82f}, {0, 0.82f}}, 8);
    Emit(icon, "Gem", gem, Lit("Perspective gem", Color{0.25f, 0.92f, 0.5f}, 0.6f, 110.0f));
}

GameObject* Effect(GameObject* parent, const std::string& name, Vector3 at, const ParticleLook& look) {
    engine::ParticleSystem* fx = AddUpwardParticles(parent, name, at, look);
    // Unscaled time keeps the effect running while the game's time scale is slowed or zero.
    fx->useUnscaledTime = true;
    fx->maxParticles = 400;
    fx->gameObject()->SetLayerRecursively(PerspectiveChestManager::PERSPECTIVE_LAYER);
    return fx->gameObject();
}

void BuildEffects(PerspectiveChestManager& manager, GameObject* root) {
    const Color gold{1.0f, 0.85f, 0.35f, 1.0f};
    const Color green{0.45f, 1.0f, 0.6f, 1.0f};
    ParticleLook appear;
    appear.shape = Shape::Sphere;
    appear.radius = 260.0f;
    appear.burst = 60;
    appear.duration = 0.6f;
    appear.lifetime = {0.4f, 0.9f};
    appear.speed = {150.0f, 450.0f};
    appear.size = {24.0f, 52.0f};
    appear.color = {gold, Color{1.0f, 1.0f, 0.85f, 1.0f}};
    appear.size_over_life = {1.0f, 0.2f};
    manager.fx_ChestAppear_Suitcase = Effect(root, "fx_ChestAppear_Suitcase", {0, 150, 0}, appear);
    ParticleLook open;
    open.shape = Shape::Cone;
    open.angle = 30.0f;
    open.radius = 200.0f;
    open.burst = 90;
    open.duration = 0.5f;
    open.lifetime = {0.6f, 1.1f};
    open.speed = {600.0f, 1300.0f};
    open.size = {20.0f, 46.0f};
    open.color = {gold, green};
    open.size_over_life = {1.0f, 0.3f};
    open.gravity = 40.0f;
    manager.fx_ChestOepn_Suitcase = Effect(root, "fx_ChestOepn_Suitcase", {0, 260, 0}, open);
    ParticleLook glitter;
    glitter.shape = Shape::Box;
    // 60 wider than the suitcase on each side, so glitter also shows beside it.
    glitter.box = {760.0f, 420.0f, 1.0f};
    // With lifetimes of 0.8 to 1.5 s this keeps roughly 14 to 27 particles alive, far below the
    // cap of 400 set in Effect.
    glitter.rate = 18.0f;
    glitter.duration = 2.0f;
    glitter.loop = true;
    glitter.lifetime = {0.8f, 1.5f};
    glitter.speed = {30.0f, 90.0f};
    glitter.size = {14.0f, 30.0f};
    glitter.color = {Color{1.0f, 0.95f, 0.6f, 1.0f}, Color{0.6f, 1.0f, 0.75f, 1.0f}};
    manager.fx_ChestDecoration_Suitcase = Effect(root, "fx_ChestDecoration_Suitcase", {0, 200, 0}, glitter);
}

}  // namespace

void BuildPerspectiveChestView(PerspectiveChestManager& manager, GUIManager* gui) {
    GameObject* root = manager.gameObject();
    root->transform()->set_position(kViewPosition);
    GameObject* camera_object = root->CreateChild("PerspectiveChestCamera");
    camera_object->transform()->set_localPosition(kCameraPosition);
    // Both points are in the root's space, so their difference is a local direction and stays
    // right wherever the root stands.
    camera_object->transform()->set_localRotation(
        engine::Quaternion::LookRotation(kCameraLookAt - kCameraPosition));
    auto* camera = camera_object->AddComponent<engine::Camera>();
    camera->depth = kCameraDepth;
    // Clears depth but keeps the colours already drawn, so the suitcase appears over the interface
    // and is not hidden by its depth values.
    camera->clearFlags = engine::Camera::ClearFlags::Depth;
    camera->cullingMask = 1u << PerspectiveChestManager::PERSPECTIVE_LAYER;
    // The suitcase's anchor is about 1620 from the camera, well inside the 50 to 8000 range.
    camera->nearClipPlane = 50.0f;
    camera->farClipPlane = 8000.0f;
    camera->fieldOfView = GUIManager::FIELD_OF_VIEW;
    manager.perspectiveChestCamera = camera;
    // Without a GUI manager the view is still complete; just the registry entry is skipped.
    if (gui)
        gui->suitcaseCamera = camera;
    manager.chestLocation = root->CreateChild("chestLocation")->transform();
    manager.parentContainer = root->CreateChild("parentContainer")->transform();
    BuildEffects(manager, root);
    manager.coinConfig.Template = IconTemplate("PerspectiveChest/Coin", "PerspectiveCoin", BuildCoin);
    manager.coinConfig.minSpreadOutRotation = {-40.0f, -180.0f, -60.0f};
    manager.coinConfig.maxSpreadOutRotation = {40.0f, 180.0f, 60.0f};
    manager.cashConfig.Template = IconTemplate("PerspectiveChest/Cash", "PerspectiveCash", BuildCash);
    manager.cashConfig.minSpreadOutRotation = {-30.0f, -180.0f, -30.0f};
    manager.cashConfig.maxSpreadOutRotation = {30.0f, 180.0f, 30.0f};
    // Must follow the creation of the children, since it reaches those that exist at this moment,
    // including the camera and both anchors.
    root->SetLayerRecursively(PerspectiveChestManager::PERSPECTIVE_LAYER);
    // The view costs no drawing until the camera's object is activated.
    camera_object->SetActive(false);
}

}  // namespace content
