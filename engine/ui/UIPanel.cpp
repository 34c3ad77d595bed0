/*
 * Works out what a panel shows: its alpha through the hierarchy, its clip rectangle, and the
 * visibility and constraint tests against that rectangle. finalClipRegion is the shared source:
 * the corners, both visibility tests and the constraint offset take their edges from its centre
 * and size, so they follow clipOffset. Moving the window through set_clipOffset also tells the
 * onClipMove listener.
 */
#include "engine/ui/UIPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace engine {

float UIPanel::finalAlpha() const {
    // The walk starts at the parent and stops at the first object with a widget or panel, whose
    // own finalAlpha brings in what lies above. Going on past a panel would multiply its ancestors
    // in twice. On an object with both, the widget is used.
    for (GameObject* p = gameObject() ? gameObject()->parent() : nullptr; p; p = p->parent()) {
        if (auto* w = p->GetComponent<UIWidget>())
            return alpha * w->finalAlpha();
        if (auto* panel = p->GetComponent<UIPanel>())
            return alpha * panel->finalAlpha();
    }
    return alpha;
}

Vector2 UIPanel::GetViewSize() const {
    if (clipping != UIClipping::None)
        return {baseClipRegion.z, baseClipRegion.w};
    UIRoot* root = gameObject() ? gameObject()->GetComponentInParent<UIRoot>() : nullptr;
    if (!root)
        return {static_cast<float>(UIRoot::kDefaultWidth), static_cast<float>(UIRoot::kDefaultHeight)};
    return {root->activeWidth(), root->activeHeight()};
}

Vector4 UIPanel::finalClipRegion() const {
    if (clipping != UIClipping::None)
        return {baseClipRegion.x + clipOffset.x, baseClipRegion.y + clipOffset.y, baseClipRegion.z,
                baseClipRegion.w};
    Vector2 size = GetViewSize();
    Vector3 centre;
    // Without clipping the region is the root's visible area, expressed in this panel's space.
    if (UIRoot* root = gameObject() ? gameObject()->GetComponentInParent<UIRoot>() : nullptr)
        centre = transform()->InverseTransformPoint(root->transform()->position());
    Vector3 scale = transform()->lossyScale();
    Vector3 root_scale = Vector3::one();
    if (UIRoot* root = gameObject() ? gameObject()->GetComponentInParent<UIRoot>() : nullptr)
        root_scale = root->transform()->lossyScale();
    // The ratio of world scales turns root units into panel units: with the root at 1.5 and the
    // panel at 0.75, a 720-wide view spans 1440 panel units. A zero panel scale uses 1 to avoid
    // the division.
    float sx = scale.x != 0.0f ? root_scale.x / scale.x : 1.0f;
    float sy = scale.y != 0.0f ? root_scale.y / scale.y : 1.0f;
    return {centre.x, centre.y, size.x * sx, size.y * sy};
}

std::array<Vector3, 4> UIPanel::localCorners() const {
    Vector4 r = finalClipRegion();
    float x0 = r.x - r.z * 0.5f, x1 = r.x + r.z * 0.5f, y0 = r.y - r.w * 0.5f, y1 = r.y + r.w * 0.5f;
    return {Vector3{x0, y0, 0}, Vector3{x0, y1, 0}, Vector3{x1, y1, 0}, Vector3{x1, y0, 0}};
}

std::array<Vector3, 4> UIPanel::worldCorners() const {
    std::array<Vector3, 4> c = localCorners();
    for (Vector3& v : c)
        v = transform()->TransformPoint(v);
    return c;
}

bool UIPanel::IsVisible(const Vector3& world_point) const {
    if (clipping == UIClipping::None)
        return true;
    Vector3 local = transform()->InverseTransformPoint(world_point);
    Vector4 r = finalClipRegion();
    return local.x >= r.x - r.z * 0.5f && local.x <= r.x + r.z * 0.5f && local.y >= r.y - r.w * 0.5f &&
           local.y <= r.y + r.w * 0.5f;
}

bool UIPanel::IsVisible(const UIWidget& widget) const {
    if (clipping == UIClipping::None)
        return true;
    Vector4 r = finalClipRegion();
    float min_x = r.x - r.z * 0.5f, max_x = r.x + r.z * 0.5f, min_y = r.y - r.w * 0.5f,
          max_y = r.y + r.w * 0.5f;
    // The corners are boxed in panel space, so a rotated widget is judged by its enclosing box.
    // The strict comparisons below count a widget that merely touches an edge as hidden.
    float lo_x = 1e30f, hi_x = -1e30f, lo_y = 1e30f, hi_y = -1e30f;
    for (const Vector3& c : widget.worldCorners()) {
        Vector3 l = transform()->InverseTransformPoint(c);
        lo_x = std::min(lo_x, l.x), hi_x = std::max(hi_x, l.x);
        lo_y = std::min(lo_y, l.y), hi_y = std::max(hi_y, l.y);
    }
    return hi_x > min_x && lo_x < max_x && hi_y > min_y && lo_y < max_y;
}

Vector2 UIPanel::ConstrainRect(Vector2 min, Vector2 max, Vector2 min_area, Vector2 max_area) {
    Vector2 offset;
    float content_x = max.x - min.x, content_y = max.y - min.y;
    float area_x = max_area.x - min_area.x, area_y = max_area.y - min_area.y;
    // Oversized content widens the area by the excess on both sides, so it may slide as long as it
    // still covers the original area. For an area 0..100 and content 20..170, the limits become
    // -50..150 and the shift is -20.
    if (content_x > area_x) {
        float diff = content_x - area_x;
        min_area.x -= diff;
        max_area.x += diff;
    }
    if (content_y > area_y) {
        float diff = content_y - area_y;
        min_area.y -= diff;
        max_area.y += diff;
    }
    if (min.x < min_area.x)
        offset.x += min_area.x - min.x;
    if (max.x > max_area.x)
        offset.x -= max.x - max_area.x;
    if (min.y < min_area.y)
        offset.y += min_area.y - min.y;
    if (max.y > max_area.y)
        offset.y -= max.y - max_area.y;
    return offset;
}

Vector2 UIPanel::CalculateConstrainOffset(Vector2 min, Vector2 max) const {
    Vector4 r = finalClipRegion();
    Vector2 min_area{r.x - r.z * 0.5f, r.y - r.w * 0.5f}, max_area{r.x + r.z * 0.5f, r.y + r.w * 0.5f};
    // Only soft clipping insets the area: a 300-wide region centred on 0 with softness 4 leaves
    // -146..146.
    if (softBorderPadding && clipping == UIClipping::SoftClip) {
        min_area += clipSoftness;
        max_area -= clipSoftness;
    }
    return ConstrainRect(min, max, min_area, max_area);
}

void UIPanel::set_clipOffset(Vector2 offset) {
    if (clipOffset == offset)
        return;
    // The offset is stored before the callback so that a listener reading the panel sees the new
    // window.
    clipOffset = offset;
    if (onClipMove)
        onClipMove(this);
}

UIPanel* UIPanel::Find(const Transform* object) {
    return object && object->gameObject() ? object->gameObject()->GetComponentInParent<UIPanel>() : nullptr;
}

}  // namespace engine
