#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace content::looks {

/// Slides the main texture of its renderer's material at a steady speed (texture units per second of
/// real time), so arrows and stripes seem to flow; also the pause screen keeps them moving.
class TextureScroller : public engine::Component {
    DECLARE_COMPONENT(TextureScroller)

public:
    engine::Vector2 speed{0.0f, -1.0f};

    void Update() override;
};

}  // namespace content::looks
