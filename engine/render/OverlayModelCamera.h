#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class Camera;

/// Turns its object's `Camera` into the one that draws 3D models shown over the 2D interface: an
/// orthographic view of one world unit per screen pixel (the UI's own scale, so a model placed under
/// a widget sits where the widget is), that clears depth only and sees only the models' layer. Give
/// it a depth above the UI camera's so the models draw over the widgets.
class OverlayModelCamera : public Component {
    DECLARE_COMPONENT(OverlayModelCamera)

public:
    /// The one layer the camera draws.
    int modelLayer = 18;

    void Awake() override { Sync(); }
    void OnEnable() override { Sync(); }
    /// Kept in step with the screen each frame, before drawing.
    void LateUpdate() override { Sync(); }
    /// Applies the projection, mask and clear to the camera now.
    void Sync();
};

}  // namespace engine
