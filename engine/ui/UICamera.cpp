/*
 * Finds the topmost UI object under a screen point and delivers touch and hover callbacks to it.
 * Enabled cameras join a shared registry, which list() and IsOverUI() read, and give the Camera
 * beside them a pick hook that answers through Raycast. Update passes input touches to
 * ProcessTouch, which keeps one TouchState per finger id until the finger lifts and sends events
 * through Notify. The hovered object, current touch and current camera are static, so UI cameras
 * share them.
 */
#include "engine/ui/UICamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UIHierarchy.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace engine {

const UICamera::TouchState* UICamera::s_current_touch = nullptr;
UICamera* UICamera::s_current = nullptr;

namespace {

enum Hook { kPress, kClick, kDrag, kDragStart, kDragEnd, kHover };

// Holds raw pointers that are valid because OnEnable adds a camera and OnDisable removes it.
std::vector<UICamera*>& Registry() {
    static std::vector<UICamera*> cameras;
    return cameras;
}

Handle<GameObject>& Hovered() {
    static Handle<GameObject> hovered;
    return hovered;
}

// The widget depth that orders a hit: the object's own widget, else the highest among its children.
int HitDepth(GameObject* object) {
    if (auto* w = object->GetComponent<UIWidget>())
        return w->depth();
    int best = 0;
    // Lets the first child set the depth even when negative: depths -5 and -2 give -2, not the
    // initial 0.
    bool any = false;
    for (UIWidget* w : object->GetComponentsInChildren<UIWidget>()) {
        best = any ? std::max(best, w->depth()) : w->depth();
        any = true;
    }
    return best;
}

// True when every clipping panel above the object shows the point.
bool InsideClipping(GameObject* object, const Vector3& world) {
    // The walk starts at the object itself, so a panel on it clips it as well.
    for (GameObject* g = object; g; g = g->parent())
        if (auto* panel = g->GetComponent<UIPanel>(); panel && !panel->IsVisible(world))
            return false;
    return true;
}

}  // namespace

void UICamera::Awake() {
    if (Camera* cam = cachedCamera()) {
        cam->orthographic = true;
        cam->nearClipPlane = -10000.0f;
        cam->farClipPlane = 10000.0f;
        cam->clearFlags = Camera::ClearFlags::Depth;
        cam->cullingMask = 1u << UIRoot::kLayer;
    }
    SyncCamera();
}

void UICamera::OnEnable() {
    Registry().push_back(this);
    InstallPickHook();
}

void UICamera::OnDisable() {
    std::erase(Registry(), this);
    if (Camera* cam = cachedCamera())
        cam->custom_pick = nullptr;
    m_touches.clear();
}

void UICamera::Update() {
    if (!useInputTouches)
        return;
    for (const engine::Touch& touch : Input::touches()) {
        if (!isActiveAndEnabled())
            break;  // a handler closed this camera
        ProcessTouch(touch.fingerId, touch.phase, touch.position);
    }
}

void UICamera::LateUpdate() {
    SyncCamera();
    // A camera added after this component gets its pick hook here.
    if (Camera* cam = cachedCamera(); cam && !cam->custom_pick)
        InstallPickHook();
}

Camera* UICamera::cachedCamera() const {
    return gameObject() ? GetComponent<Camera>() : nullptr;
}

void UICamera::InstallPickHook() {
    Camera* cam = cachedCamera();
    if (!cam)
        return;
    // The Camera keeps this lambda, so it captures a handle instead of this and reports no hit
    // once the component is gone.
    Handle<UICamera> self(this);
    cam->custom_pick = [self](Vector2 screen_point, CameraPickHit& hit) {
        UICamera* ui = self.get();
        if (!ui)
            return false;
        GameObject* object = ui->Raycast(screen_point);
        if (!object)
            return false;
        hit.object = object;
        // This is the object's origin, not the exact spot touched.
        hit.point = object->transform()->position();
        hit.distance = 0.0f;
        return true;
    };
}

// The lower bounds keep the size positive when the screen height is 0 or the viewport has no
// height. A 1080 pixel screen with a full-height viewport gives 540, half the visible height.
void UICamera::SyncCamera() {
    Camera* cam = cachedCamera();
    if (!cam)
        return;
    // One world unit per screen pixel: the root's scale turns UI units into pixels.
    cam->orthographicSize =
        static_cast<float>(std::max(1, Screen::height())) * 0.5f / std::max(1e-6f, cam->rect.height);
}

GameObject* UICamera::Raycast(Vector2 screen_point) const {
    Camera* cam = cachedCamera();
    if (!cam || !gameObject() || !gameObject()->scene() || !cam->pixelRect().Contains(screen_point))
        return nullptr;
    Ray ray = cam->ScreenPointToRay(screen_point);
    // A collider's layer has to be in both masks: one the camera does not draw takes no touches.
    std::vector<UICollider*> colliders =
        UIHierarchy::Collect<UICollider>(*gameObject()->scene(), eventReceiverMask & cam->cullingMask);
    GameObject* best = nullptr;
    int best_panel = 0, best_depth = 0;
    for (UICollider* collider : colliders) {
        if (!collider->isActiveAndEnabled())
            continue;
        Transform* t = collider->transform();
        Vector3 normal = t->forward();
        float denom = Vector3::Dot(ray.direction, normal);
        // A ray parallel to the collider's plane has no single crossing point, and the division
        // below would blow up.
        if (std::fabs(denom) < 1e-6f)
            continue;
        // Distance along the ray to the collider's plane: with the origin at z -5, direction +z
        // and a plane facing z at 3, it is 8 / 1 = 8.
        float dist = Vector3::Dot(t->position() - ray.origin, normal) / denom;
        Vector3 world = ray.GetPoint(dist);
        Vector3 local = t->InverseTransformPoint(world);
        if (!collider->ContainsLocal({local.x, local.y}) || !InsideClipping(collider->gameObject(), world))
            continue;
        // Panel depth outranks widget depth: panel 2 with widget 0 beats panel 1 with widget 50.
        // An object under no panel counts as panel depth 0.
        UIPanel* panel = UIPanel::Find(t);
        int panel_depth = panel ? panel->depth : 0;
        int depth = HitDepth(collider->gameObject());
        // Later in hierarchy order wins ties, as it draws on top.
        if (!best || panel_depth > best_panel || (panel_depth == best_panel && depth >= best_depth)) {
            best = collider->gameObject();
            best_panel = panel_depth;
            best_depth = depth;
        }
    }
    return best;
}

void UICamera::Notify(GameObject* target, int hook, Vector2 delta, bool flag) {
    if (!target)
        return;
    Handle<GameObject> alive(target);
    UICamera* previous = s_current;
    s_current = this;
    std::vector<Component*> components;
    for (const auto& c : target->components())
        components.push_back(c.get());
    // Handlers may destroy components or the target itself, so the loop runs over a snapshot of
    // handles and checks both before each call.
    std::vector<Handle<Component>> handles(components.begin(), components.end());
    for (const Handle<Component>& h : handles) {
        Component* c = h.get();
        if (!c || !alive)
            continue;
        auto* handler = dynamic_cast<UIEventHandler*>(c);
        if (!handler)
            continue;
        switch (hook) {
            case kPress:
                handler->OnPress(flag);
                break;
            case kClick:
                handler->OnClick();
                break;
            case kDrag:
                handler->OnDrag(delta);
                break;
            case kDragStart:
                handler->OnDragStart();
                break;
            case kDragEnd:
                handler->OnDragEnd();
                break;
            case kHover:
                handler->OnHover(flag);
                break;
        }
    }
    s_current = previous;
}

void UICamera::ProcessTouch(int id, TouchPhase phase, Vector2 screen_point) {
    // Creates the entry when the id is new; it is erased again when the touch ends.
    TouchState& touch = m_touches[id];
    touch.id = id;
    const TouchState* previous_touch = s_current_touch;
    s_current_touch = &touch;
    GameObject* hit = Raycast(screen_point);
    if (phase == TouchPhase::Began) {
        touch.start = touch.position = screen_point;
        touch.delta = {};
        touch.dragStarted = false;
        touch.pressed = hit;
        touch.current = hit;
        // The old object is told it lost the hover before the new one gains it, and the shared
        // handle changes in between, so hoveredObject() is already the new object in its
        // OnHover(true).
        if (Hovered().get() != hit) {
            Notify(Hovered().get(), kHover, {}, false);
            Hovered() = hit;
            Notify(hit, kHover, {}, true);
        }
        Notify(hit, kPress, {}, true);
    } else if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) {
        touch.delta = screen_point - touch.position;
        touch.position = screen_point;
        touch.current = hit;
        // Drag events go to the object that was pressed, even after the finger has left it.
        if (GameObject* pressed = touch.pressed.get()) {
            // Measured from the start point, not the last position, so a slow drag still counts: a
            // move of (6, 8) in total is 10 pixels and reaches the default threshold. Once set,
            // dragStarted stays on until the touch ends.
            if (!touch.dragStarted && Vector2::Distance(screen_point, touch.start) >= dragThreshold) {
                touch.dragStarted = true;
                Notify(pressed, kDragStart);
            }
            if (touch.dragStarted && (touch.delta.x != 0.0f || touch.delta.y != 0.0f))
                Notify(touch.pressed.get(), kDrag, touch.delta);
        }
    } else {
        touch.delta = screen_point - touch.position;
        touch.position = screen_point;
        touch.current = hit;
        // On lifting, the order is drag end, release, then click. A click needs an Ended phase, no
        // drag, and the finger still over the pressed object. The handle is read again before each
        // call because the previous handler may have destroyed the object.
        GameObject* pressed = touch.pressed.get();
        if (pressed) {
            if (touch.dragStarted)
                Notify(pressed, kDragEnd);
            Notify(touch.pressed.get(), kPress, {}, false);
            if (phase == TouchPhase::Ended && !touch.dragStarted && touch.pressed.get() &&
                hit == touch.pressed.get())
                Notify(touch.pressed.get(), kClick);
        }
        // A finger that lifts no longer hovers; the mouse (id 0) keeps hovering where it is.
        if (id != 0 && Hovered().get() == hit) {
            Notify(hit, kHover, {}, false);
            Hovered() = nullptr;
        }
        // Must come before the erase, which destroys the entry this pointer refers to.
        s_current_touch = previous_touch;
        m_touches.erase(id);
        return;
    }
    s_current_touch = previous_touch;
}

bool UICamera::IsOverUI(Vector2 screen_point) {
    for (UICamera* cam : list())
        if (cam->Raycast(screen_point))
            return true;
    return false;
}

GameObject* UICamera::hoveredObject() {
    return Hovered().get();
}

std::vector<UICamera*> UICamera::list() {
    std::vector<UICamera*> out = Registry();
    // Sorts a copy, so the registry keeps its enable order; equal depths stay in that order, and a
    // missing Camera counts as depth 0.
    std::stable_sort(out.begin(), out.end(), [](UICamera* a, UICamera* b) {
        Camera* ca = a->cachedCamera();
        Camera* cb = b->cachedCamera();
        return (ca ? ca->depth : 0.0f) > (cb ? cb->depth : 0.0f);
    });
    return out;
}

}  // namespace engine
