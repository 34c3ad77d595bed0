#include "content/scene/SceneViews.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRoot.h"

namespace content {
namespace {

constexpr uint32_t kUILayerBit = 1u << engine::UIRoot::kLayer;
// Above the machine's cameras: the UI draws last and is asked first which object a touch hits.
constexpr float kUICameraDepth = 10.0f;

// The player's view: above and in front of the front edge (z -4.5), looking down toward the back.
constexpr engine::Vector3 kMainCameraPosition{0.0f, 5.6f, -8.0f};
constexpr float kMainCameraPitch = 45.0f;

void BuildLights(engine::Scene& scene) {
    // A warm key light from above, front and left; the GUI keeps no light of its own.
    engine::GameObject* key = scene.CreateGameObject("Key Light");
    key->transform()->set_rotation(engine::Quaternion::LookRotation(engine::Vector3{0.45f, -1.0f, 0.55f}));
    auto* light = key->AddComponent<engine::Light>();
    light->color = engine::Color{1.0f, 0.9f, 0.74f, 1.0f};
    light->intensity = 1.05f;
    engine::RenderSettings::set_ambientLight(engine::Color{0.13f, 0.12f, 0.17f, 1.0f});
}

}  // namespace

UIRootView BuildUIRoot(engine::Scene& scene) {
    UIRootView view;
    view.root = scene.CreateGameObject("UI Root");
    view.root->set_layer(engine::UIRoot::kLayer);
    view.root->AddComponent<engine::UIRoot>();
    engine::GameObject* camera_object = view.root->CreateChild("Camera");
    camera_object->set_layer(engine::UIRoot::kLayer);
    camera_object->transform()->set_localPosition({0.0f, 0.0f, -100.0f});
    auto* camera = camera_object->AddComponent<engine::Camera>();
    camera->depth = kUICameraDepth;
    view.camera = camera_object->AddComponent<engine::UICamera>();
    return view;
}

engine::Camera* BuildMainCamera(engine::Scene& scene) {
    engine::GameObject* object = scene.CreateGameObject("Main Camera");
    object->set_tag("MainCamera");
    object->transform()->set_position(kMainCameraPosition);
    object->transform()->set_rotation(engine::Quaternion::Euler(kMainCameraPitch, 0.0f, 0.0f));
    auto* camera = object->AddComponent<engine::Camera>();
    camera->cullingMask = ~kUILayerBit;
    camera->depth = 0.0f;
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 60.0f;
    camera->clearFlags = engine::Camera::ClearFlags::SolidColor;
    camera->backgroundColor = engine::Color{0.04f, 0.03f, 0.08f, 1.0f};
    object->AddComponent<engine::AudioListener>();
    BuildLights(scene);
    return camera;
}

void MoveUnderUILayer(engine::GameObject* root) {
    if (!root)
        return;
    root->set_layer(engine::UIRoot::kLayer);
    for (const auto& child : root->children())
        MoveUnderUILayer(child.get());
}

}  // namespace content
