/*
 * Derives a hit rectangle from a widget's drawn edges and tests points against it by their
 * distance from its centre.
 */
#include "engine/ui/UICollider.h"

#include <cmath>

#include "engine/ui/UIWidget.h"

namespace engine {

void UICollider::Awake() {
    if (auto* widget = GetComponent<UIWidget>(); widget && widget->autoResizeBoxCollider)
        FitToWidget(*widget);
}

void UICollider::FitToWidget(const UIWidget& widget) {
    // `d` holds left, bottom, right, top: (-50, 0, 50, 40) gives centre (0, 20) and size (100,
    // 40).
    Vector4 d = widget.drawingDimensions();
    center = {(d.x + d.z) * 0.5f, (d.y + d.w) * 0.5f};
    size = {d.z - d.x, d.w - d.y};
}

bool UICollider::ContainsLocal(Vector2 local) const {
    return std::fabs(local.x - center.x) <= size.x * 0.5f && std::fabs(local.y - center.y) <= size.y * 0.5f;
}

}  // namespace engine
