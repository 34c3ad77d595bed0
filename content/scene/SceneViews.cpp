#include "content/scene/SceneViews.h"

#include "app/gui/GUIManager.h"
#include "content/looks/MachineView.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/OverlayModelCamera.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRoot.h"
#include "hud/page/MainPage.h"
#include "rewards/chests/PerspectiveChestManager.h"

namespace content {
namespace {

constexpr uint32_t kUILayerBit = 1u << engine::UIRoot::kLayer;
constexpr uint32_t kModelLayerBit = 1u << GUIManager::MODEL_LAYER;
// The suitcase's perspective view has a camera of its own.
constexpr uint32_t kPerspectiveLayerBit = 1u << PerspectiveChestManager::PERSPECTIVE_LAYER;
// The hidden main page's layer: no camera draws it.
constexpr uint32_t kHiddenPageLayerBit = 1u << MainPage::kHiddenLayer;
// Above the machine's cameras: the UI draws last and is asked first which object a touch hits.
constexpr float kUICameraDepth = 10.0f;
// The UI's 3D models draw after the widgets, over the dialogs that show them.
constexpr float kModelCameraDepth = 11.0f;

engine::Camera* BuildModelCamera(engine::GameObject* ui_root) {
    engine::GameObject* object = ui_root->CreateChild("ModelCamera");
    object->transform()->set_localPosition({0.0f, 0.0f, -100.0f});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->depth = kModelCameraDepth;
    // Deep enough for the models' own depth in front of and behind the UI plane.
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 2000.0f;
    object->AddComponent<engine::OverlayModelCamera>()->modelLayer = GUIManager::MODEL_LAYER;
    return camera;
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
    // The models under the widgets are the model camera's; drawn here they would sit below the widgets.
    camera->cullingMask = ~(kModelLayerBit | kPerspectiveLayerBit);
    view.camera = camera_object->AddComponent<engine::UICamera>();
    view.model_camera = BuildModelCamera(view.root);
    return view;
}

engine::Camera* BuildMainCamera(engine::Scene& scene) {
    engine::GameObject* object = scene.CreateGameObject("Main Camera");
    object->set_tag("MainCamera");
    auto* camera = object->AddComponent<engine::Camera>();
    camera->cullingMask = ~(kUILayerBit | kModelLayerBit | kHiddenPageLayerBit | kPerspectiveLayerBit);
    camera->depth = 0.0f;
    // Pose, field of view, clipping and clear come with the machine's looks, as do the lights.
    content::looks::SetUpMainCamera(camera);
    object->AddComponent<engine::AudioListener>();
    content::looks::SetUpLights(scene);
    return camera;
}

void MoveUnderUILayer(engine::GameObject* root) {
    // A model already handed to the model camera stays on its layer.
    if (!root || root->layer() == GUIManager::MODEL_LAYER)
        return;
    root->set_layer(engine::UIRoot::kLayer);
    for (const auto& child : root->children())
        MoveUnderUILayer(child.get());
}

}  // namespace content
