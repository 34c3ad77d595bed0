#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

/// Keeps its object at a side or corner of the UI root's visible area (or of a container widget's
/// rectangle), plus a fraction of that area (`relativeOffset`) and UI units (`pixelOffset`). It
/// re-places the object every update, so anchored layouts follow a window resize.
class UIAnchor : public Component {
    DECLARE_COMPONENT(UIAnchor)

public:
    enum class Side { BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center };

    Side side = Side::Center;
    Vector2 relativeOffset;
    Vector2 pixelOffset;
    /// An object with a widget whose rectangle to anchor to; the root's visible area when empty.
    Handle<GameObject> container;
    /// Place once at start and then stop.
    bool runOnlyOnce = false;

    void Start() override;
    void Update() override;
    /// Places the object now.
    void Reposition();
};

}  // namespace engine
