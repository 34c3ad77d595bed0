/*
 * Measures the box that encloses the widgets of an object tree, in another transform's local
 * space; scroll views use it to find how far their content reaches. Null arguments give a default
 * box.
 */
#include "engine/ui/UIMath.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIWidget.h"

namespace engine {

Bounds UIMath::CalculateRelativeWidgetBounds(const Transform* relative_to, const Transform* content,
                                             bool include_inactive) {
    if (!relative_to || !content || !content->gameObject())
        return {};
    std::vector<UIWidget*> widgets =
        content->gameObject()->GetComponentsInChildren<UIWidget>(include_inactive);
    bool any = false;
    Vector3 lo, hi;
    for (UIWidget* w : widgets) {
        if (!include_inactive && !w->enabled())
            continue;
        for (const Vector3& corner : w->worldCorners()) {
            Vector3 p = relative_to->InverseTransformPoint(corner);
            // The first corner seeds both limits; starting from zero would stretch the box to the
            // origin.
            lo = any ? Vector3::Min(lo, p) : p;
            hi = any ? Vector3::Max(hi, p) : p;
            any = true;
        }
    }
    // With no widget counted, the result is a zero-size box at the content's own position.
    if (!any)
        return Bounds(relative_to->InverseTransformPoint(content->position()), Vector3::zero());
    return Bounds((lo + hi) * 0.5f, hi - lo);
}

}  // namespace engine
