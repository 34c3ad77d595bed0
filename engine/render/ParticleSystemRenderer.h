#pragma once
#include "engine/render/Renderer.h"

namespace engine {

/// Draws the particles of the `ParticleSystem` on the same object as camera-facing quads with its
/// material (by default an additive soft dot). The material's colour tints every particle.
class ParticleSystemRenderer : public Renderer {
    DECLARE_COMPONENT(ParticleSystemRenderer)

public:
    Bounds bounds() const override;
    void Submit(const CameraView& view, std::vector<DrawRequest>& out) const override;

    /// The material particles use when none is set.
    static const std::shared_ptr<Material>& DefaultMaterial();
};

}  // namespace engine
