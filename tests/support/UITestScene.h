/*
 * Builds a small UI hierarchy that tests extend: the constructor sets the screen size, then
 * creates the root and a camera below it, and the Make functions add panels and widgets under the
 * root or a given parent. The screen size is static state shared beyond this object, so two scenes
 * alive at once would overwrite each other's.
 */
#pragma once
#include <string>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIWidget.h"

namespace engine::testing {

/// An engine with a UI root (720 x 1280 virtual, on a 720 x 1280 screen unless told otherwise) and a UI
/// camera, so that screen pixel = UI unit + (360, 640).
class UITestScene {
public:
    // The size is set before any component exists, so none of them can start out with the size
    // left by an earlier test.
    explicit UITestScene(int screen_width = 720, int screen_height = 1280) {
        Screen::SetSize(screen_width, screen_height);
        root_object = engine.scene().CreateGameObject("UI Root");
        root_object->set_layer(UIRoot::kLayer);
        root = root_object->AddComponent<UIRoot>();
        GameObject* cam_object = root_object->CreateChild("Camera");
        cam_object->set_layer(UIRoot::kLayer);
        cam_object->transform()->set_localPosition({0, 0, -100});
        camera = cam_object->AddComponent<Camera>();
        camera->depth = 10;
        ui_camera = cam_object->AddComponent<UICamera>();
    }
    // Sets a fixed size, not the one found at construction. This body runs before the `engine`
    // member is destroyed.
    ~UITestScene() { Screen::SetSize(540, 960); }

    // A null parent means the UI root. The layer is set on each object created here, so callers
    // needn't do it.
    GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
        GameObject* go = (parent ? parent : root_object)->CreateChild(name);
        go->set_layer(UIRoot::kLayer);
        return go;
    }
    UIPanel* MakePanel(const std::string& name, int depth, GameObject* parent = nullptr) {
        auto* panel = Make(name, parent)->AddComponent<UIPanel>();
        panel->depth = depth;
        return panel;
    }
    // W needs SetDimensions and set_depth. The collider is added only on request, after the widget
    // has its size and depth.
    template <class W = UIWidget>
    W* MakeWidget(const std::string& name, GameObject* parent, int w, int h, int depth, bool hit = false) {
        GameObject* go = Make(name, parent);
        auto* widget = go->AddComponent<W>();
        widget->SetDimensions(w, h);
        widget->set_depth(depth);
        if (hit)
            go->AddComponent<UICollider>();
        return widget;
    }
    // Adds half of 720 and 1280, so (-100, 50) becomes (260, 690). The offsets ignore the
    // constructor's arguments, so use this only with the default screen size.
    static Vector2 ScreenOf(float ui_x, float ui_y) { return {ui_x + 360.0f, ui_y + 640.0f}; }

    Engine engine;
    GameObject* root_object = nullptr;
    UIRoot* root = nullptr;
    Camera* camera = nullptr;
    UICamera* ui_camera = nullptr;
};

}  // namespace engine::testing
