/*
 * Holds the rectangle, pivot and alpha logic shared by the widgets. The size and pivot setters
 * store their values, refit a collider on the same object when autoResizeBoxCollider is set, and
 * bump the change count. Corners and drawn quads derive from drawingDimensions, which places the
 * rectangle around the pivot at the local origin. Drawing enters through Fill, which calls the
 * virtual OnFill and then the optional hook.
 */
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIPanel.h"

namespace engine {

void UIWidget::set_width(int w) {
    SetDimensions(w, m_height);
}

void UIWidget::set_height(int h) {
    SetDimensions(m_width, h);
}

void UIWidget::SetDimensions(int w, int h) {
    // The side that does not lead is overwritten: BasedOnWidth with ratio 2 turns a request for
    // 200x50 into 200x100.
    if (keepAspectRatio == AspectRatioSource::BasedOnWidth && aspectRatio > 0.0f)
        h = static_cast<int>(std::lround(static_cast<float>(w) / aspectRatio));
    else if (keepAspectRatio == AspectRatioSource::BasedOnHeight && aspectRatio > 0.0f)
        w = static_cast<int>(std::lround(static_cast<float>(h) * aspectRatio));
    // Minimums apply after the ratio, so a very small widget can end up off its aspect ratio.
    m_width = std::max(w, minWidth);
    m_height = std::max(h, minHeight);
    if (autoResizeBoxCollider && gameObject())
        if (auto* collider = GetComponent<UICollider>())
            collider->FitToWidget(*this);
    MarkAsChanged();
}

void UIWidget::set_depth(int d) {
    m_depth = d;
    MarkAsChanged();
}

Vector2 UIWidget::PivotOffset(UIPivot pivot) {
    switch (pivot) {
        case UIPivot::TopLeft:
            return {0.0f, 1.0f};
        case UIPivot::Top:
            return {0.5f, 1.0f};
        case UIPivot::TopRight:
            return {1.0f, 1.0f};
        case UIPivot::Left:
            return {0.0f, 0.5f};
        case UIPivot::Center:
            return {0.5f, 0.5f};
        case UIPivot::Right:
            return {1.0f, 0.5f};
        case UIPivot::BottomLeft:
            return {0.0f, 0.0f};
        case UIPivot::Bottom:
            return {0.5f, 0.0f};
        case UIPivot::BottomRight:
            return {1.0f, 0.0f};
    }
    return {0.5f, 0.5f};
}

Vector2 UIWidget::pivotOffset() const {
    return PivotOffset(m_pivot);
}

void UIWidget::set_pivot(UIPivot pivot, bool keep_position) {
    if (keep_position && transform()) {
        // The origin moves to where the new pivot lies in the old rectangle. From Center to
        // TopLeft at 100x100 the offset changes by (-0.5, 0.5), a shift of (-50, 50). m_pivot must
        // still hold the old pivot here.
        Vector2 before = pivotOffset(), after = PivotOffset(pivot);
        Vector3 shift{(after.x - before.x) * static_cast<float>(m_width),
                      (after.y - before.y) * static_cast<float>(m_height), 0.0f};
        Vector3 scale = transform()->localScale();
        Vector3 local = transform()->localPosition();
        // The shift is in the widget's own units, while localPosition is in the parent's space, so
        // it is scaled and then rotated before being added.
        transform()->set_localPosition(local + transform()->localRotation() * Vector3::Scale(shift, scale));
    }
    m_pivot = pivot;
    // The size is unchanged, but the rectangle has moved relative to the origin, so the collider
    // needs refitting.
    if (autoResizeBoxCollider && gameObject())
        if (auto* collider = GetComponent<UICollider>())
            collider->FitToWidget(*this);
    MarkAsChanged();
}

float UIWidget::finalAlpha() const {
    GameObject* go = gameObject();
    if (!go)
        return color.a;
    if (auto* own_panel = go->GetComponent<UIPanel>())
        return color.a * own_panel->finalAlpha();
    // Stops at the nearest ancestor with a widget or panel, whose own finalAlpha covers everything
    // above it; going on would multiply the higher alphas twice.
    for (GameObject* p = go->parent(); p; p = p->parent()) {
        // The widget is tested first because its finalAlpha already includes a panel on the same
        // object.
        if (auto* w = p->GetComponent<UIWidget>())
            return color.a * w->finalAlpha();
        if (auto* panel = p->GetComponent<UIPanel>())
            return color.a * panel->finalAlpha();
    }
    return color.a;
}

Vector4 UIWidget::drawingDimensions() const {
    Vector2 po = pivotOffset();
    // A centred 100x40 widget spans (-50, -20) to (50, 20); with a TopLeft pivot it spans (0, -40)
    // to (100, 0).
    float x0 = -po.x * static_cast<float>(m_width), y0 = -po.y * static_cast<float>(m_height);
    return {x0, y0, x0 + static_cast<float>(m_width), y0 + static_cast<float>(m_height)};
}

std::array<Vector3, 4> UIWidget::localCorners() const {
    Vector4 d = drawingDimensions();
    return {Vector3{d.x, d.y, 0}, Vector3{d.x, d.w, 0}, Vector3{d.z, d.w, 0}, Vector3{d.z, d.y, 0}};
}

std::array<Vector3, 4> UIWidget::worldCorners() const {
    std::array<Vector3, 4> c = localCorners();
    if (const Transform* t = transform())
        for (Vector3& v : c)
            v = t->TransformPoint(v);
    return c;
}

UIPanel* UIWidget::panel() const {
    return gameObject() ? gameObject()->GetComponentInParent<UIPanel>() : nullptr;
}

bool UIWidget::isVisible() const {
    if (!isActiveAndEnabled() || finalAlpha() < 0.001f)
        return false;
    UIPanel* p = panel();
    // A widget under no panel has nothing to clip it and counts as visible.
    return !p || p->IsVisible(*this);
}

Color UIWidget::drawingColor() const {
    Color c = color;
    c.a = finalAlpha();
    return c;
}

void UIWidget::OnFill(UIGeometry& geometry) {
    Vector4 d = drawingDimensions();
    geometry.AddQuad(d.x, d.y, d.z, d.w, 0.0f, 1.0f, 1.0f, 0.0f, drawingColor());
}

void UIWidget::MakePixelPerfect() {
    if (Transform* t = transform()) {
        Vector3 p = t->localPosition();
        t->set_localPosition({Mathf::Round(p.x), Mathf::Round(p.y), p.z});
    }
}

void UIWidget::Fill(UIGeometry& geometry) {
    // Taken before OnFill because the geometry may already hold vertices, and the hook needs to
    // know where this widget's begin.
    size_t first = geometry.verts.size();
    OnFill(geometry);
    if (onPostFill)
        onPostFill(this, first, geometry);
}

}  // namespace engine
