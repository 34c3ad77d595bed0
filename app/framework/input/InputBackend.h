#pragma once
#include <cstdint>

#include "app/framework/input/TouchPhase.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

/// What the touch pipeline needs of the platform: this frame's touches and a physics raycast. Unless a
/// test binds a double, the engine's input and physics layers answer (EngineInputBackend).
class InputBackend {
public:
    struct Touch {
        TouchPhase phase = TouchPhase::Stationary;
        engine::Vector2 position;  // screen pixels, origin bottom-left
    };

    virtual ~InputBackend() = default;
    virtual int TouchCount() const = 0;
    virtual Touch GetTouch(int index) const = 0;
    /// The nearest collider on a layer of `layer_mask` within `max_distance` along the ray.
    virtual bool Raycast(const engine::Ray& ray, float max_distance, uint32_t layer_mask,
                         engine::CameraPickHit& hit) const = 0;

    static InputBackend* Current() { return s_current ? s_current : &EngineDefault(); }
    /// The engine-backed implementation used when nothing else is bound.
    static InputBackend& EngineDefault();
    static void Bind(InputBackend* backend) { s_current = backend; }

private:
    static inline InputBackend* s_current = nullptr;
};
