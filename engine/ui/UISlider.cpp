/*
 * Turns a press or drag into a slider value: both handlers hand the current touch's position to
 * one method, which projects two opposite corners of the widget to the screen and measures how far
 * between them the point lies.
 */
#include "engine/ui/UISlider.h"

#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIWidget.h"

namespace engine {

void UISlider::OnPress(bool pressed) {
    if (pressed && UICamera::currentTouch())
        SetValueFromScreenPoint(UICamera::currentTouch()->position);
}

void UISlider::OnDrag(Vector2) {
    if (UICamera::currentTouch())
        SetValueFromScreenPoint(UICamera::currentTouch()->position);
}

void UISlider::SetValueFromScreenPoint(Vector2 screen_point) {
    UICamera* ui = UICamera::current();
    Camera* cam = ui ? ui->cachedCamera() : nullptr;
    auto* w = GetComponent<UIWidget>();
    if (!cam || !w || !isActiveAndEnabled())
        return;
    auto corners = w->worldCorners();
    Vector3 bl = cam->WorldToScreenPoint(corners[0]), tr = cam->WorldToScreenPoint(corners[2]);
    float v;
    if (fillDirection == FillDirection::LeftToRight || fillDirection == FillDirection::RightToLeft) {
        // Edges at 100 and 300 with a touch at 150 give 0.25, or 0.75 right to left. A widget of
        // no width on screen gives 0 before that flip.
        v = tr.x != bl.x ? (screen_point.x - bl.x) / (tr.x - bl.x) : 0.0f;
        if (fillDirection == FillDirection::RightToLeft)
            v = 1.0f - v;
    } else {
        v = tr.y != bl.y ? (screen_point.y - bl.y) / (tr.y - bl.y) : 0.0f;
        if (fillDirection == FillDirection::TopToBottom)
            v = 1.0f - v;
    }
    set_value(v);
}

}  // namespace engine
