/*
 * Tracks the enabled cameras and converts points between world, viewport (0 to 1) and screen
 * pixels. A world point passes through the view and projection matrices to the viewport, then
 * through the pixel rectangle. The way back works from the field of view or orthographic size
 * instead of inverting the projection, so it needs the view distance that z carries.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
// Enabled cameras in the order they were enabled. The pointers are not owned, so OnDisable must
// remove each one before its camera goes away.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::OnEnable() {
    Registry().push_back(this);
}

void Camera::OnDisable() {
    std::erase(Registry(), this);
}

Camera* Camera::main() {
    for (Camera* c : allCameras())
        if (c->gameObject()->tag() == "MainCamera")
            return c;
    return nullptr;
}

// Sorts a copy, so a caller may enable or disable cameras while walking the result.
std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out = Registry();
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth)
            return a->depth < b->depth;
        // Without this tie-break, equal depths would keep the order of enabling, which changes
        // when a camera is toggled.
        return a->creation_order() < b->creation_order();
    });
    return out;
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // Unit scale keeps view distances in world units even when the camera's object is scaled.
    Matrix4x4 world = Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
    return world.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        float half_h = orthographicSize;
        float half_w = half_h * aspect();
        return Matrix4x4::OrthoLH(-half_w, half_w, -half_h, half_h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::PerspectiveLH(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector4 clip = projectionMatrix() * Vector4{view.x, view.y, view.z, 1.0f};
    // In perspective w is 0 in the eye's own plane, where dividing is impossible, and negative
    // behind it, which mirrors x and y; check the returned z before using them.
    float w = clip.w != 0.0f ? clip.w : 1.0f;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f;
    Vector3 view;
    if (orthographic) {
        float half_h = orthographicSize, half_w = half_h * aspect();
        view = {nx * half_w, ny * half_h, viewport.z};
    } else {
        // Half the view height at distance 1, scaled by z below: 60 degrees gives 0.577, so at z =
        // 10 the top edge lies 5.77 above the axis.
        float half_h = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
        float half_w = half_h * aspect();
        view = {nx * half_w * viewport.z, ny * half_h * viewport.z, viewport.z};
    }
    const Transform* t = transform();
    return t->position() + t->rotation() * view;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
    if (orthographic) {
        Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
        return Ray(origin, transform()->forward());
    }
    // At z = 0 all viewport points collapse onto the eye, so the direction needs a point on the
    // near plane. The ray also starts there.
    Vector3 near_point = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    Vector3 origin = transform()->position();
    return Ray(near_point, near_point - origin);
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    Vector3 v = ScreenToViewportPoint({screen.x, screen.y, 0.0f});
    return ViewportPointToRay({v.x, v.y});
}

}  // namespace engine
