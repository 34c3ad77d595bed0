#pragma once
#include "app/framework/input/InputBackend.h"

/// The touch pipeline's platform side in the running game: the input layer's touches of this frame and
/// the physics world's raycast. Without an input or physics system it reports no touches and no hits.
class EngineInputBackend final : public InputBackend {
public:
    int TouchCount() const override;
    Touch GetTouch(int index) const override;
    bool Raycast(const engine::Ray& ray, float max_distance, uint32_t layer_mask,
                 engine::CameraPickHit& hit) const override;
};
