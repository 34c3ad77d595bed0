#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Touch.h"

namespace engine {

class Camera;
class GameObject;

/// Sits next to an orthographic `Camera` that sees the UI layer. It sizes that camera to the screen
/// (one world unit per pixel below the `UIRoot`), answers the input system's picks with the topmost
/// hit-testable widget (`UICollider`; panel depth first, then widget depth), and turns the frame's touches
/// (from `Input` each Update, or fed to `ProcessTouch`) into OnPress/OnClick/OnDrag/OnHover calls on the
/// touched object's `UIEventHandler`s.
class UICamera : public Component {
    DECLARE_COMPONENT(UICamera)

public:
    /// Layers whose colliders take touches (the UI layer by default).
    uint32_t eventReceiverMask = 1u << 5;
    /// Reads each frame's touches from `Input` in Update (off: only `ProcessTouch` calls feed it).
    bool useInputTouches = true;
    /// Screen pixels a touch must move before it counts as a drag (which cancels the click).
    float dragThreshold = 10.0f;

    struct TouchState {
        int id = 0;
        Vector2 position;
        Vector2 delta;
        Vector2 start;
        Handle<GameObject> pressed;
        Handle<GameObject> current;
        bool dragStarted = false;
    };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

    /// Sizes the camera to the screen and points it at the root.
    void SyncCamera();
    /// The topmost hit-testable UI object at the screen point, or null.
    GameObject* Raycast(Vector2 screen_point) const;
    /// Feeds one touch of this frame (ids as the input system gives them; the mouse is id 0).
    void ProcessTouch(int id, TouchPhase phase, Vector2 screen_point);

    /// The touch being processed (inside a hook), else null.
    static const TouchState* currentTouch() { return s_current_touch; }
    /// The UI camera whose hook is running, else null.
    static UICamera* current() { return s_current; }
    /// True when any enabled UI camera has a hit-testable object under the screen point.
    static bool IsOverUI(Vector2 screen_point);
    /// The object last hovered by any touch on any UI camera.
    static GameObject* hoveredObject();
    /// Every enabled UI camera, highest camera depth first.
    static std::vector<UICamera*> list();

    Camera* cachedCamera() const;

private:
    void Notify(GameObject* target, int hook, Vector2 delta = {}, bool flag = false);
    void InstallPickHook();

    std::map<int, TouchState> m_touches;
    static const TouchState* s_current_touch;
    static UICamera* s_current;
};

}  // namespace engine
