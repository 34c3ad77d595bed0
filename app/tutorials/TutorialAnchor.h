#pragma once
#include "engine/core/Core.h"

/// A place a tutorial prompt points at, kept on the HUD object it names: each frame it takes the
/// world position of `follow` (a button that the left column may move or that slides in), so the
/// prompt, its mask and its tap land on the real button. Without `follow` it stays where the layout
/// put it.
class TutorialAnchor : public engine::Component {
    DECLARE_COMPONENT(TutorialAnchor)
public:
    engine::Handle<engine::Transform> follow;

    /// Moves onto `follow` now.
    void Snap();
    void Start() override { Snap(); }
    void Update() override { Snap(); }
};
