/*
 * Collects the children that take cells, sorts them, gives each a cell by counting along lines,
 * then shifts the whole block for the pivot. `Start` lays out once, and `Update` repeats it only
 * while `repositionNow` is set.
 */
#include "engine/ui/UIGrid.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void UIGrid::Start() {
    Reposition();
}

void UIGrid::Update() {
    if (repositionNow)
        Reposition();
}

std::vector<Transform*> UIGrid::GetChildList() const {
    std::vector<Transform*> list;
    // Tests the child's own flag, so an inactive parent does not empty the grid.
    for (const auto& child : gameObject()->children())
        if (!hideInactive || child->activeSelf())
            list.push_back(child->transform());
    // The sorts are stable: equal children keep their hierarchy order. The positional sorts read
    // the places children have before `Reposition` moves them.
    switch (sorting) {
        case Sorting::None:
            break;
        case Sorting::Alphabetic:
            std::stable_sort(list.begin(), list.end(),
                             [](Transform* a, Transform* b) { return a->object_name() < b->object_name(); });
            break;
        case Sorting::Horizontal:
            std::stable_sort(list.begin(), list.end(), [](Transform* a, Transform* b) {
                return a->localPosition().x < b->localPosition().x;
            });
            break;
        case Sorting::Vertical:
            std::stable_sort(list.begin(), list.end(), [](Transform* a, Transform* b) {
                // Larger y goes first because y points up.
                return a->localPosition().y > b->localPosition().y;
            });
            break;
        case Sorting::Custom:
            if (onCustomSort)
                std::stable_sort(list.begin(), list.end(), onCustomSort);
            break;
    }
    return list;
}

void UIGrid::Reposition() {
    // Cleared first, so a request made by a sort or `onReposition` callback survives until the
    // next update.
    repositionNow = false;
    std::vector<Transform*> list = GetChildList();
    // `x` counts cells along a line and `y` counts lines; the vertical arrangement swaps their
    // axes.
    int x = 0, y = 0, max_x = 0, max_y = 0;
    for (Transform* t : list) {
        float depth = t->localPosition().z;
        Vector3 pos =
            arrangement == Arrangement::Horizontal
                ? Vector3{cellWidth * static_cast<float>(x), -cellHeight * static_cast<float>(y), depth}
                : Vector3{cellWidth * static_cast<float>(y), -cellHeight * static_cast<float>(x), depth};
        t->set_localPosition(pos);
        max_x = std::max(max_x, x);
        max_y = std::max(max_y, y);
        if (++x >= maxPerLine && maxPerLine > 0) {
            x = 0;
            ++y;
        }
    }
    // Spans run from the first cell's position to the last one's. Five children, three per line,
    // in 100 x 50 cells span 200 x 50; a pivot offset of (0.5, 0.5) gives fx = 100 and fy = -25,
    // moving the first child to (-100, 25).
    if (pivot != UIPivot::TopLeft && !list.empty()) {
        Vector2 po = UIWidget::PivotOffset(pivot);
        float span_x = arrangement == Arrangement::Horizontal ? static_cast<float>(max_x) * cellWidth
                                                              : static_cast<float>(max_y) * cellWidth;
        float span_y = arrangement == Arrangement::Horizontal ? static_cast<float>(max_y) * cellHeight
                                                              : static_cast<float>(max_x) * cellHeight;
        float fx = Mathf::LerpUnclamped(0.0f, span_x, po.x);
        float fy = Mathf::LerpUnclamped(-span_y, 0.0f, po.y);
        for (Transform* t : list) {
            Vector3 p = t->localPosition();
            t->set_localPosition({p.x - fx, p.y - fy, p.z});
        }
    }
    onReposition.Raise();
}

}  // namespace engine
