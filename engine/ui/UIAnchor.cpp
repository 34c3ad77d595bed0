#include "engine/ui/UIAnchor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace engine {
namespace {

Vector2 SideFraction(UIAnchor::Side side) {
    switch (side) {
        case UIAnchor::Side::BottomLeft:
            return {0.0f, 0.0f};
        case UIAnchor::Side::Left:
            return {0.0f, 0.5f};
        case UIAnchor::Side::TopLeft:
            return {0.0f, 1.0f};
        case UIAnchor::Side::Top:
            return {0.5f, 1.0f};
        case UIAnchor::Side::TopRight:
            return {1.0f, 1.0f};
        case UIAnchor::Side::Right:
            return {1.0f, 0.5f};
        case UIAnchor::Side::BottomRight:
            return {1.0f, 0.0f};
        case UIAnchor::Side::Bottom:
            return {0.5f, 0.0f};
        case UIAnchor::Side::Center:
            return {0.5f, 0.5f};
    }
    return {0.5f, 0.5f};
}

}  // namespace

void UIAnchor::Start() {
    Reposition();
    if (runOnlyOnce)
        set_enabled(false);
}

void UIAnchor::Update() {
    Reposition();
}

void UIAnchor::Reposition() {
    // The rectangle to anchor to, in world space: x0, y0, x1, y1; and the world size of one UI unit.
    float x0, y0, x1, y1, unit = 1.0f;
    GameObject* box = container.get();
    UIWidget* widget = box ? box->GetComponent<UIWidget>() : nullptr;
    UIRoot* root = gameObject()->GetComponentInParent<UIRoot>();
    if (widget) {
        auto c = widget->worldCorners();
        x0 = c[0].x, y0 = c[0].y, x1 = c[2].x, y1 = c[2].y;
        unit = widget->transform()->lossyScale().x;
    } else if (root) {
        // Read the scale from the screen, not the root's transform, so the anchor is right even in the
        // frame the window changed before the root has rescaled.
        unit = root->pixelScale();
        Vector3 centre = root->transform()->position();
        float hw = root->activeWidth() * 0.5f * unit, hh = root->activeHeight() * 0.5f * unit;
        x0 = centre.x - hw, x1 = centre.x + hw, y0 = centre.y - hh, y1 = centre.y + hh;
    } else {
        return;
    }
    Vector2 f = SideFraction(side);
    float w = x1 - x0, h = y1 - y0;
    Vector3 pos = transform()->position();
    pos.x = x0 + w * (f.x + relativeOffset.x) + pixelOffset.x * unit;
    pos.y = y0 + h * (f.y + relativeOffset.y) + pixelOffset.y * unit;
    if (transform()->position() != pos)
        transform()->set_position(pos);
}

}  // namespace engine
