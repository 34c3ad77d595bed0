#pragma once
#include "engine/core/Core.h"

/// Draws its object's particles after the machine's transparent surfaces (the glass, the glows): when
/// the object starts, its particle renderer's material goes to render queue 3016.
class ParticleDepthController : public engine::Component {
    DECLARE_COMPONENT(ParticleDepthController)
public:
    static constexpr int RENDER_QUEUE = 3016;

    void Start() override;
};
