#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// A directional light shining along its transform's forward (+z) axis. The render system uses the
/// first enabled one; lit materials take Lambert diffuse from it plus the ambient colour.
class Light : public Component {
    DECLARE_COMPONENT(Light)

public:
    Color color = Color::white();
    float intensity = 1.0f;

    /// The light the render system uses (first enabled), or null.
    static Light* main();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
