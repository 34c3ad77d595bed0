#pragma once
#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class UIWidget;

/// How a panel limits what its widgets show.
enum class UIClipping { None, SoftClip, ConstrainButDontClip };

/// Groups the widgets below it (up to the next panel): draws them in widget-depth order, all above the
/// panels of lower `depth`, fades them by `alpha`, and optionally clips them to a rectangle in its local
/// space with soft edges. Scroll views move the panel and shift `clipOffset` the opposite way.
class UIPanel : public Component {
    DECLARE_COMPONENT(UIPanel)

public:
    int depth = 0;
    float alpha = 1.0f;
    UIClipping clipping = UIClipping::None;
    /// Centre (x, y) and size (z, w) of the clip rectangle, before the offset.
    Vector4 baseClipRegion{0, 0, 300, 400};
    Vector2 clipOffset;
    /// Width of the fade at each clip edge, in local units.
    Vector2 clipSoftness{4, 4};
    /// Constraints keep content inside the rectangle less the softness.
    bool softBorderPadding = true;
    /// Called when the clip offset moves.
    std::function<void(UIPanel*)> onClipMove;

    /// Alpha times the alpha of the parent widgets and panels.
    float finalAlpha() const;
    bool hasClipping() const { return clipping == UIClipping::SoftClip; }
    /// The clip rectangle with its offset: centre (x, y), size (z, w). Without clipping, the visible area
    /// of the UI root around the panel.
    Vector4 finalClipRegion() const;
    /// Corners of the final clip region (bottom-left, top-left, top-right, bottom-right).
    std::array<Vector3, 4> localCorners() const;
    std::array<Vector3, 4> worldCorners() const;
    /// Size of the visible area in local units.
    Vector2 GetViewSize() const;

    /// True when any part of `widget` can be seen through this panel's clip rectangle.
    bool IsVisible(const UIWidget& widget) const;
    /// True when the world point lies inside the clip rectangle (always without clipping).
    bool IsVisible(const Vector3& world_point) const;
    /// The shift that moves the local rectangle min..max inside the clip rectangle (less the soft edges
    /// when `softBorderPadding`); a rectangle larger than the area is aligned to its top-left side.
    Vector2 CalculateConstrainOffset(Vector2 min, Vector2 max) const;
    /// Shifts the rectangle min..max so that it fits the area minArea..maxArea.
    static Vector2 ConstrainRect(Vector2 min, Vector2 max, Vector2 min_area, Vector2 max_area);
    void set_clipOffset(Vector2 offset);

    /// The panel drawing `object` (the nearest at or above it).
    static UIPanel* Find(const class Transform* object);
};

}  // namespace engine
