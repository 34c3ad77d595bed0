#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/UIDrawList.h"

namespace engine {

class GameObject;

/// What a pick through a camera found.
struct CameraPickHit {
    GameObject* object = nullptr;
    Vector3 point;
    float distance = 0.0f;
};

/// A view onto the scene: perspective or orthographic, a normalised viewport rectangle, a depth that
/// orders cameras (lower draws first, higher is picked first) and a culling mask over the 32 layers.
/// The camera looks along its transform's +z (left-handed view space).
class Camera : public Component {
    DECLARE_COMPONENT(Camera)

public:
    enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    float depth = 0.0f;
    uint32_t cullingMask = 0xFFFFFFFFu;
    Rect rect{0, 0, 1, 1};  // normalised viewport
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    /// Replaces the physics raycast when input picks through this camera (the UI camera hit-tests widgets).
    std::function<bool(Vector2 screen_point, CameraPickHit& hit)> custom_pick;

    /// 2D overlay drawn after this camera's 3D content.
    UIDrawList& overlay() { return m_overlay; }
    const UIDrawList& overlay() const { return m_overlay; }

    /// Pixel rectangle of the viewport on the current screen.
    Rect pixelRect() const;
    float aspect() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    /// World point to screen pixels (x, y) with z the distance along the view axis.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// Screen pixels (x, y) and view distance z back to a world point.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector2& screen) const;
    Ray ViewportPointToRay(const Vector2& viewport) const;

    /// The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    /// Every enabled camera, sorted by depth (ties in creation order).
    static std::vector<Camera*> allCameras();

    void OnEnable() override;
    void OnDisable() override;

private:
    UIDrawList m_overlay;
};

}  // namespace engine
