/*
 * Turns a button or a world point into the screen pixel to tap, or into nothing when there is no
 * such pixel. For a button, sample points on its collider are projected through the UI camera, and
 * each is accepted only if a raycast there comes back to that button. A world point is just
 * projected through the main camera, with no check for what covers it.
 */
#include "tools/autoplay/TapTargets.h"

#include <array>

#include "app/gui/GUIManager.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UICollider.h"

namespace {

bool IsSelfOrChild(const engine::GameObject* hit, const engine::GameObject* button) {
    // Climbs from the hit object to the root, so a hit on a nested label or icon counts as its
    // button; a null hit gives false.
    for (const engine::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == button)
            return true;
    return false;
}

}  // namespace

std::optional<engine::Vector2> ScreenPointOfButton(const engine::UIButton& button) {
    engine::GameObject* object = button.gameObject();
    engine::UICamera* ui = GUIManager::UiCamera();
    const engine::UICollider* collider = object ? object->GetComponent<engine::UICollider>() : nullptr;
    engine::Camera* camera = ui ? ui->cachedCamera() : nullptr;
    // A non-null camera implies a non-null ui, which is why the loop can call ui->Raycast without
    // its own check.
    if (!collider || !camera || !button.isEnabled() || !object->activeInHierarchy())
        return std::nullopt;
    // The centre first; then points towards the corners and edges, for a button partly covered.
    static constexpr std::array<engine::Vector2, 9> kFractions{{{0, 0},
                                                                {-0.3f, 0},
                                                                {0.3f, 0},
                                                                {0, -0.3f},
                                                                {0, 0.3f},
                                                                {-0.3f, -0.3f},
                                                                {0.3f, 0.3f},
                                                                {-0.3f, 0.3f},
                                                                {0.3f, -0.3f}}};
    for (const engine::Vector2& f : kFractions) {
        // Fractions are of the full size, so 0.3 stays inside the edge at 0.5: with centre 0 and
        // width 200, -0.3 gives x = -60, where the edge is -100.
        const engine::Vector3 local{collider->center.x + f.x * collider->size.x,
                                    collider->center.y + f.y * collider->size.y, 0.0f};
        const engine::Vector3 screen = camera->WorldToScreenPoint(object->transform()->TransformPoint(local));
        const engine::Vector2 point{screen.x, screen.y};
        if (IsSelfOrChild(ui->Raycast(point), object))
            return point;
    }
    return std::nullopt;
}

std::optional<engine::Vector2> ScreenPointOfWorld(const engine::Vector3& world) {
    const engine::Camera* camera = GUIManager::MainCamera();
    if (!camera)
        return std::nullopt;
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    // Depth must be tested before x and y are used, since a point behind the camera can still
    // project to plausible pixels.
    if (screen.z <= camera->nearClipPlane)
        return std::nullopt;
    return engine::Vector2{screen.x, screen.y};
}
