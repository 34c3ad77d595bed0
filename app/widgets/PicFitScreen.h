#pragma once
#include "engine/core/Core.h"

/// A full-screen picture laid out for an 800 x 480 screen: when it starts, its pixel rectangle is
/// scaled by the device's screen scale (x and width horizontally, y and height vertically).
class PicFitScreen : public engine::Component {
    DECLARE_COMPONENT(PicFitScreen)

public:
    /// The picture's rectangle on screen, in pixels.
    engine::Rect pixelInset;

    void Start() override;
};
