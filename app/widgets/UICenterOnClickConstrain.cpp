/*
 * Works out how far the clipped panel must move to centre this item, corrects that distance
 * against the scroll bounds, then applies it at once or through a spring.
 */
#include "app/widgets/UICenterOnClickConstrain.h"

#include "engine/ui/SpringPanel.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"

void UICenterOnClickConstrain::CenterOn(bool immediately) {
    if (auto* center = GetComponentInParent<engine::UICenterOnChild>()) {
        // A disabled centring component still ends the call, so the panel is not moved by the code
        // below either.
        if (center->enabled())
            center->CenterOn(transform());
        return;
    }
    auto* panel = GetComponentInParent<engine::UIPanel>();
    if (!panel || !panel->hasClipping())
        return;
    auto* scroll_view = panel->GetComponent<engine::UIScrollView>();
    if (!scroll_view)
        return;

    engine::Transform* panel_transform = panel->transform();
    const engine::Vector3 panel_local = panel_transform->localPosition();
    // With the item at y -300 inside the panel, the panel belongs at y 300; from y 100 that makes
    // d.y 200.
    float target_y = -panel_transform->InverseTransformPoint(transform()->position()).y;
    if (!scroll_view->canMoveVertically())
        target_y = panel_local.y;
    engine::Vector3 d{0.0f, target_y - panel_local.y, 0.0f};

    // The clip rectangle as it will stand after the move, less its soft edges.
    const engine::Vector4 clip = panel->finalClipRegion();
    // The content moves by d while the window stays put, so in panel coordinates the window shifts
    // by -d.y.
    engine::Vector2 min_area{clip.x - clip.z / 2.0f, clip.y - clip.w / 2.0f - d.y};
    engine::Vector2 max_area{clip.x + clip.z / 2.0f, clip.y + clip.w / 2.0f - d.y};
    if (panel->softBorderPadding && panel->clipping == engine::UIClipping::SoftClip) {
        min_area = {min_area.x + panel->clipSoftness.x, min_area.y + panel->clipSoftness.y};
        max_area = {max_area.x - panel->clipSoftness.x, max_area.y - panel->clipSoftness.y};
    }
    const engine::Bounds bounds = scroll_view->bounds();
    const engine::Vector2 constrain = engine::UIPanel::ConstrainRect(
        {bounds.min().x, bounds.min().y}, {bounds.max().x, bounds.max().y}, min_area, max_area);
    // d.x was zero until here, so any sideways movement comes from the constraint alone.
    d.x += constrain.x;
    d.y += constrain.y;

    if (immediately) {
        panel_transform->set_localPosition(panel_local + d);
        const engine::Vector2 offset = panel->clipOffset;
        // The clip offset moves against the panel, which keeps the visible window where it was.
        panel->set_clipOffset({offset.x - d.x, offset.y - d.y});
        return;
    }
    const engine::Vector3 target = panel_local + d;
    engine::SpringPanel::Begin(panel->gameObject(),
                               {engine::Mathf::Round(target.x), engine::Mathf::Round(target.y), target.z},
                               kSpringStrength);
}
