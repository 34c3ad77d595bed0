/*
 * Brings a child of this object to the middle of the enclosing scroll view's panel. Recenter runs
 * at start and after each finished drag, picks the nearest active child and passes it to CenterOn,
 * which moves the panel at once or through a SpringPanel.
 */
#include "engine/ui/UICenterOnChild.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"

namespace engine {

UIScrollView* UICenterOnChild::FindScrollView() {
    if (!m_scroll_view)
        m_scroll_view = gameObject()->GetComponentInParent<UIScrollView>();
    return m_scroll_view.get();
}

void UICenterOnChild::Subscribe() {
    UIScrollView* sv = FindScrollView();
    // The flag keeps Start and OnEnable from adding the drag handler twice.
    if (!sv || m_subscribed)
        return;
    sv->onDragFinished.Add(this, [this] { Recenter(); });
    m_subscribed = true;
}

void UICenterOnChild::Start() {
    Subscribe();
    Recenter();
}

void UICenterOnChild::OnEnable() {
    if (awoken())
        Subscribe();
}

void UICenterOnChild::OnDisable() {
    if (UIScrollView* sv = m_scroll_view.get())
        sv->onDragFinished.RemoveAll(this);
    m_subscribed = false;
}

void UICenterOnChild::Recenter() {
    UIScrollView* sv = FindScrollView();
    UIPanel* panel = sv ? sv->panel() : nullptr;
    if (!panel)
        return;
    auto corners = panel->worldCorners();
    Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    Transform* closest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& child : gameObject()->children()) {
        if (!child->activeSelf())
            continue;
        Vector3 d = child->transform()->position() - centre;
        // An axis the view cannot scroll is left out, so distance along it does not affect the
        // choice.
        if (!sv->canMoveHorizontally())
            d.x = 0.0f;
        if (!sv->canMoveVertically())
            d.y = 0.0f;
        d.z = 0.0f;
        float dist = d.sqrMagnitude();
        // Strictly less, so the earlier child wins a tie.
        if (dist < best) {
            best = dist;
            closest = child->transform();
        }
    }
    if (closest)
        CenterOn(closest);
}

void UICenterOnChild::CenterOn(Transform* target, bool immediately) {
    UIScrollView* sv = FindScrollView();
    UIPanel* panel = sv ? sv->panel() : nullptr;
    if (!panel || !target)
        return;
    Transform* pt = panel->transform();
    Vector3 target_local = pt->InverseTransformPoint(target->position());
    Vector4 clip = panel->finalClipRegion();
    // With the target at x 300 and the clip centre at 100, the offset is 200; at scale 1 a panel
    // at x -100 springs to -300.
    Vector3 offset{target_local.x - clip.x, target_local.y - clip.y, 0.0f};
    if (!sv->canMoveHorizontally())
        offset.x = 0.0f;
    if (!sv->canMoveVertically())
        offset.y = 0.0f;
    // The panel's local position is in its parent's space; scale the offset into it.
    offset = Vector3::Scale(offset, pt->localScale());
    m_centered = target->gameObject();
    if (immediately) {
        sv->MoveRelative(-offset);
    } else {
        SpringPanel* sp =
            SpringPanel::Begin(panel->gameObject(), pt->localPosition() - offset, springStrength);
        // The SpringPanel is reused between calls, so the old handler is removed first; otherwise
        // onFinished would be raised once per earlier call.
        sp->onFinished.RemoveAll(this);
        sp->onFinished.Add(this, [this] { onFinished.Raise(); });
    }
    onCenter.Raise(target->gameObject());
}

}  // namespace engine
