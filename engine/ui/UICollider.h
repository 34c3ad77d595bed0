#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class UIWidget;

/// Makes its object hit-testable by the `UICamera`: a rectangle in the object's local space (by default
/// the size of the widget on the same object, kept in step when that widget resizes). Disabling the
/// component takes the object out of hit testing.
class UICollider : public Component {
    DECLARE_COMPONENT(UICollider)

public:
    Vector2 center;
    Vector2 size{100.0f, 100.0f};

    void Awake() override;
    /// Matches the rectangle to `widget`'s drawn rectangle.
    void FitToWidget(const UIWidget& widget);
    /// True when the local point lies inside the rectangle (edges included).
    bool ContainsLocal(Vector2 local) const;
};

}  // namespace engine
