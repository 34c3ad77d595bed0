#include "content/scene/SceneViews.h"

#include "content/looks/MachineView.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRoot.h"

namespace content {
namespace {

constexpr uint32_t kUILayerBit = 1u << engine::UIRoot::kLayer;
// Above the machine's cameras: the UI draws last and is asked first which object a touch hits.
constexpr float kUICameraDepth = 10.0f;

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
    auto* camera = object->AddComponent<engine::Camera>();
    camera->cullingMask = ~kUILayerBit;
    camera->depth = 0.0f;
    // Pose, field of view, clipping and clear come with the machine's looks, as do the lights.
    content::looks::SetUpMainCamera(camera);
    object->AddComponent<engine::AudioListener>();
    content::looks::SetUpLights(scene);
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
