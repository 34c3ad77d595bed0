#include "content/looks/MachineView.h"

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace content::looks {
namespace {

using engine::Color;
using engine::Vector3;

// The camera stands 1.55 in front of the front edge (z -2.4) and 3.6 above the board, pitched 45
// degrees: the front edge falls near the bottom of a portrait screen, the name plate just below the
// HUD band, and both gutters fit the width at the front edge. The pose is chosen for the field of view
// the GUI manager gives the main camera at start-up from the screen's shape (65 degrees; 70 on very
// tall screens, whose narrower width it offsets).
constexpr Vector3 kCameraPosition{0.0f, 3.6f, -3.95f};
constexpr float kCameraPitch = 45.0f;
constexpr float kFieldOfView = 65.0f;

engine::Light* LightNamed(engine::Scene& scene, const char* name) {
    engine::GameObject* object = scene.Find(name);
    if (!object)
        object = scene.CreateGameObject(name);
    auto* light = object->GetComponent<engine::Light>();
    return light ? light : object->AddComponent<engine::Light>();
}

}  // namespace

void SetUpMainCamera(engine::Camera* camera) {
    if (!camera)
        return;
    engine::Transform* t = camera->transform();
    t->set_position(kCameraPosition);
    t->set_rotation(engine::Quaternion::Euler(kCameraPitch, 0.0f, 0.0f));
    camera->orthographic = false;
    camera->fieldOfView = kFieldOfView;
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 60.0f;
    // The cabinet fills nearly the whole view: a plain dark clear is all the background needs.
    camera->clearFlags = engine::Camera::ClearFlags::SolidColor;
    camera->backgroundColor = Color{0.04f, 0.03f, 0.08f, 1.0f};
}

void SetUpLights(engine::Scene& scene) {
    // Key: warm, from above-front-left, so it travels right, down and toward the back.
    engine::Light* key = LightNamed(scene, "Key Light");
    key->transform()->set_rotation(engine::Quaternion::LookRotation(Vector3{0.45f, -1.0f, 0.55f}));
    key->color = Color{1.0f, 0.95f, 0.86f, 1.0f};
    key->intensity = 1.05f;
    // Fill: cool and weak, from the right and the front, lifting the shadow side.
    engine::Light* fill = LightNamed(scene, "Fill Light");
    fill->transform()->set_rotation(engine::Quaternion::LookRotation(Vector3{-0.7f, -0.5f, 0.5f}));
    fill->color = Color{0.55f, 0.68f, 1.0f, 1.0f};
    fill->intensity = 0.32f;

    engine::RenderSettings::set_ambientLight(Color{0.13f, 0.12f, 0.17f, 1.0f});
    engine::RenderSettings::set_skyTopColor(Color{0.02f, 0.02f, 0.06f, 1.0f});
    engine::RenderSettings::set_skyHorizonColor(Color{0.12f, 0.05f, 0.18f, 1.0f});
    engine::RenderSettings::set_environmentTopColor(Color{0.62f, 0.6f, 0.58f, 1.0f});
    engine::RenderSettings::set_environmentBottomColor(Color{0.05f, 0.04f, 0.08f, 1.0f});
}

}  // namespace content::looks
