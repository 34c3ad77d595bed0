#pragma once
#include "engine/core/Core.h"
#include "engine/input/KeyCode.h"

/// The keyboard's drop: the key (Space) taps the middle of the current machine's drop zone, by a
/// simulated touch through the same input path as a finger's, so whatever stops a tap there (a dialog
/// over the machine, a tutorial's input layer) stops the key too.
class CoinDropKey : public engine::Component {
    DECLARE_COMPONENT(CoinDropKey)
public:
    engine::KeyCode key = engine::KeyCode::Space;

    /// Where the main camera shows the middle of the current machine's first drop zone (screen pixels,
    /// origin bottom-left); false when there is no machine, zone or camera, or it lies behind the camera.
    static bool DropZoneCentre(engine::Vector2& screen);

    void Update() override;
};
