#pragma once
#include <memory>

#include "engine/core/Core.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

/// Draws the special-spawn display of the machine from the three floats of its material: "_WaveScale"
/// above 0 runs the idle wave (the picture strip scrolls), 0 holds the picture "_WaveOffset";
/// "_ExcludeIndex" names a picture the idle wave skips (-1 for none). The pictures are the cells of one
/// horizontal strip texture shown through the material's main texture offset.
class SpecialSpawnDisplay : public engine::Component {
    DECLARE_COMPONENT(SpecialSpawnDisplay)
public:
    static constexpr int kPictureCount = 32;
    /// Pictures per second of the idle wave at a wave scale of 1.
    static constexpr float kIdlePicturesPerSecond = 0.5f;

    std::shared_ptr<engine::Material> material;

    /// The strip texture: one cell per picture index, each its own colour with a centred mark.
    static std::shared_ptr<engine::Texture> BuildPictureStrip();
    /// The picture shown now.
    int ShownPicture() const { return m_shown; }

    void Update() override;

private:
    float m_wave_phase = 0.0f;
    int m_shown = 0;
};
