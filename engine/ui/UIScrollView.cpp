/*
 * Scrolls a panel's content by drag, momentum and direct positioning. Press opens and closes a
 * drag, Drag moves the content and gathers momentum, and after release LateUpdate plays that
 * momentum out until it raises onStoppedMoving. Movement made here goes through MoveRelative,
 * which keeps position and clip offset in step, while RestrictWithinBounds corrects overshoot
 * either at once or by handing a target to SpringPanel.
 */
#include "engine/ui/UIScrollView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/UIMath.h"
#include "engine/ui/UIPanel.h"

namespace engine {

void UIScrollView::Awake() {
    if (!panel())
        gameObject()->AddComponent<UIPanel>();
}

UIPanel* UIScrollView::panel() const {
    return GetComponent<UIPanel>();
}

Bounds UIScrollView::bounds() const {
    return UIMath::CalculateRelativeWidgetBounds(transform(), transform());
}

bool UIScrollView::canMoveHorizontally() const {
    return movement == Movement::Horizontal || movement == Movement::Unrestricted;
}

bool UIScrollView::canMoveVertically() const {
    return movement == Movement::Vertical || movement == Movement::Unrestricted;
}

bool UIScrollView::shouldMoveHorizontally() const {
    UIPanel* p = panel();
    if (!p)
        return false;
    // Soft edges narrow the usable window on both sides: a 300-wide region with softness 4 counts
    // as 292, so content 295 wide should move.
    float view =
        p->finalClipRegion().z - (p->clipping == UIClipping::SoftClip ? p->clipSoftness.x * 2.0f : 0.0f);
    return bounds().size().x > view;
}

bool UIScrollView::shouldMoveVertically() const {
    UIPanel* p = panel();
    if (!p)
        return false;
    float view =
        p->finalClipRegion().w - (p->clipping == UIClipping::SoftClip ? p->clipSoftness.y * 2.0f : 0.0f);
    return bounds().size().y > view;
}

Vector3 UIScrollView::MaskAxes(Vector3 v) const {
    if (!canMoveHorizontally())
        v.x = 0.0f;
    if (!canMoveVertically())
        v.y = 0.0f;
    v.z = 0.0f;
    return v;
}

void UIScrollView::DisableSpring() {
    if (auto* sp = GetComponent<SpringPanel>())
        sp->set_enabled(false);
    m_momentum = {};
}

void UIScrollView::MoveRelative(const Vector3& relative) {
    // Both changes belong together: at unit local scale, moving the object by +10 and the clip
    // offset by -10 leaves the window in place on screen while the content slides. Changing one
    // alone would drag the window along.
    transform()->set_localPosition(transform()->localPosition() + relative);
    if (UIPanel* p = panel())
        p->set_clipOffset({p->clipOffset.x - relative.x, p->clipOffset.y - relative.y});
}

bool UIScrollView::RestrictWithinBounds(bool instant, bool horizontal, bool vertical) {
    UIPanel* p = panel();
    if (!p)
        return false;
    Bounds b = bounds();
    Vector2 c = p->CalculateConstrainOffset({b.min().x, b.min().y}, {b.max().x, b.max().y});
    Vector3 constraint{horizontal ? c.x : 0.0f, vertical ? c.y : 0.0f, 0.0f};
    constraint = MaskAxes(constraint);
    // A squared length of 0.01 means 0.1 units; smaller corrections are ignored so that rounding
    // noise does not start a spring or report a move.
    if (constraint.sqrMagnitude() <= 0.01f)
        return false;
    // Only MomentumAndSpring can take the spring path, so Momentum and None snap even when
    // `instant` is false. The snap also drops the momentum, which would otherwise push the content
    // out again.
    if (!instant && dragEffect == DragEffect::MomentumAndSpring) {
        Vector3 pos = transform()->localPosition() + constraint;
        SpringPanel::Begin(gameObject(), {std::round(pos.x), std::round(pos.y), pos.z}, 8.0f);
    } else {
        MoveRelative(constraint);
        m_momentum = {};
    }
    return true;
}

void UIScrollView::Press(bool pressed) {
    if (!isActiveAndEnabled())
        return;
    if (pressed) {
        // A refused press leaves m_pressed unset, so the drags that follow it are ignored too.
        if (disableDragIfFits && !shouldMoveHorizontally() && !shouldMoveVertically())
            return;
        m_pressed = true;
        m_drag_started = false;
        DisableSpring();
    } else if (m_pressed) {
        m_pressed = false;
        if (restrictWithinPanel && panel() && panel()->hasClipping())
            RestrictWithinBounds(dragEffect == DragEffect::None, canMoveHorizontally(), canMoveVertically());
        if (m_drag_started)
            onDragFinished.Raise();
        m_drag_started = false;
        // This is set even after a press without a drag, so LateUpdate still runs and raises
        // onStoppedMoving.
        m_moving = true;
    }
}

void UIScrollView::Drag(Vector2 screen_delta) {
    if (!m_pressed || !isActiveAndEnabled())
        return;
    if (!m_drag_started) {
        m_drag_started = true;
        onDragStarted.Raise();
    }
    // World units are screen pixels; the panel's scale turns them into its local units.
    Vector3 scale = transform()->lossyScale();
    // At scale 1.5, a drag of 30 pixels moves the content 20 units. A zero scale gives no movement
    // on that axis instead of dividing by zero.
    Vector3 offset = MaskAxes({scale.x != 0 ? screen_delta.x / scale.x : 0.0f,
                               scale.y != 0 ? screen_delta.y / scale.y : 0.0f, 0.0f});
    MoveRelative(offset);
    float dt = Time::unscaledDeltaTime();
    // Averaging with the previous momentum smooths uneven frames: 10 units in 0.02 s is 500 per
    // second, so from rest the momentum becomes 250, then 375 if the next frame is alike.
    if (dragEffect != DragEffect::None && dt > 0.0f)
        m_momentum = Vector3::Lerp(m_momentum, offset / dt, 0.5f);
    // Without the spring effect the content is held at its limits during the drag itself; with it,
    // overshoot is allowed until release.
    if (restrictWithinPanel && dragEffect != DragEffect::MomentumAndSpring && panel() &&
        panel()->hasClipping())
        RestrictWithinBounds(true, canMoveHorizontally(), canMoveVertically());
}

void UIScrollView::LateUpdate() {
    if (m_pressed || !m_moving)
        return;
    float dt = Time::unscaledDeltaTime();
    if (dragEffect != DragEffect::None && m_momentum.sqrMagnitude() > 1.0f && dt > 0.0f) {
        MoveRelative(m_momentum * dt);
        // Exponential decay keeps the fade independent of frame rate: with a dampen of 9, a frame
        // of 1/60 s keeps about 86% of the speed, and two frames of half that length keep the
        // same.
        m_momentum = m_momentum * std::exp(-momentumDampen * dt);
        if (restrictWithinPanel && panel() && panel()->hasClipping())
            RestrictWithinBounds(dragEffect == DragEffect::Momentum, canMoveHorizontally(),
                                 canMoveVertically());
        return;
    }
    // Reached once the speed is down to 1 unit per second or less, or when momentum is not in use;
    // clearing m_moving makes onStoppedMoving fire once per release.
    m_momentum = {};
    m_moving = false;
    onStoppedMoving.Raise();
}

void UIScrollView::SetDragAmount(float x, float y, bool /*update_scrollbars*/) {
    UIPanel* p = panel();
    if (!p)
        return;
    DisableSpring();
    Bounds b = bounds();
    if (b.size().x <= 0.0f && b.size().y <= 0.0f)
        return;
    Vector4 clip = p->finalClipRegion();
    float hx = clip.z * 0.5f, hy = clip.w * 0.5f;
    // These are the clip centres at which the window's edges meet the content's edges: content
    // 0..1000 in a 300-wide window gives 150..850, widened to 146..854 by a softness of 4.
    float left = b.min().x + hx, right = b.max().x - hx;
    float bottom = b.min().y + hy, top = b.max().y - hy;
    if (p->hasClipping() && p->softBorderPadding) {
        left -= p->clipSoftness.x;
        right += p->clipSoftness.x;
        bottom -= p->clipSoftness.y;
        top += p->clipSoftness.y;
    }
    // Content smaller than the window aligns to its left and top.
    float cx = right < left ? left : Mathf::LerpUnclamped(left, right, Mathf::Clamp01(x));
    float cy = top < bottom ? top : Mathf::LerpUnclamped(top, bottom, Mathf::Clamp01(y));
    // The shift runs from the current clip centre to the wanted one. Moving the object by its
    // negative raises clipOffset by the shift, which puts the centre exactly there.
    Vector3 shift{canMoveHorizontally() ? cx - clip.x : 0.0f, canMoveVertically() ? cy - clip.y : 0.0f, 0.0f};
    MoveRelative(-shift);
}

void UIScrollView::ResetPosition() {
    // The flags are cleared first so that LateUpdate does not raise onStoppedMoving for the
    // interrupted movement; SetDragAmount then stops the spring and momentum through
    // DisableSpring.
    m_pressed = m_drag_started = m_moving = false;
    SetDragAmount(0.0f, 0.0f);
}

}  // namespace engine
