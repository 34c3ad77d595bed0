/*
 * Sets the sibling Camera to an orthographic view that clears depth and draws a single layer;
 * without a Camera, Sync does nothing.
 */
#include "engine/render/OverlayModelCamera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine {

void OverlayModelCamera::Sync() {
    Camera* camera = GetComponent<Camera>();
    if (!camera)
        return;
    camera->orthographic = true;
    camera->orthographicSize =
        static_cast<float>(std::max(1, Screen::height())) * 0.5f / std::max(1e-6f, camera->rect.height);
    camera->clearFlags = Camera::ClearFlags::Depth;
    // Shifting by 32 or more is undefined, hence the clamp; layer 3 gives mask 8.
    const int layer = std::clamp(modelLayer, 0, 31);
    camera->cullingMask = 1u << layer;
}

}  // namespace engine
