#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// A directional light shining along its transform's forward (+z) axis. The render system uses the
/// first two enabled ones of the scene: the first is the key light (diffuse and the specular highlight),
/// the second the fill light (diffuse only); lit materials add the ambient colour.
class Light : public Component {
    DECLARE_COMPONENT(Light)

public:
    Color color = Color::white();
    float intensity = 1.0f;

    /// The light the render system uses (first enabled), or null.
    static Light* main();
    /// Every enabled light, in the order they were enabled.
    static const std::vector<Light*>& allLights();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
