#pragma once

namespace engine {
class Camera;
class GameObject;
class Scene;
class UICamera;
}  // namespace engine

namespace content {

/// The UI's top: "UI Root" (virtual 720 x 1280, every object under it on the UI layer) with its
/// orthographic UI camera, which draws over the machine and is picked first by touches, and the model
/// camera above it, which draws the 3D models shown in the interface (layer 18) over the widgets.
struct UIRootView {
    engine::GameObject* root = nullptr;
    engine::UICamera* camera = nullptr;
    engine::Camera* model_camera = nullptr;
};
UIRootView BuildUIRoot(engine::Scene& scene);

/// The perspective camera over the machine ("Main Camera", tagged "MainCamera", carrying the audio
/// listener), and the machine's lights. It draws every layer but the UI's and the UI models'.
engine::Camera* BuildMainCamera(engine::Scene& scene);

/// Puts `root` and everything under it on the UI layer, but for the models already on the model layer;
/// run once the UI's objects exist.
void MoveUnderUILayer(engine::GameObject* root);

}  // namespace content
