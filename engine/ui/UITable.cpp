/*
 * Lays the children out as a grid in two passes: the first measures each child's widget bounds to
 * find column widths and row heights, the second walks the cells row by row and moves each child.
 * Start lays out once. After that a layout comes from calling Reposition directly or from setting
 * repositionNow, which Update picks up.
 */
#include "engine/ui/UITable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIMath.h"

namespace engine {

void UITable::Start() {
    Reposition();
}

void UITable::Update() {
    if (repositionNow)
        Reposition();
}

std::vector<Transform*> UITable::GetChildList() const {
    std::vector<Transform*> list;
    for (const auto& child : gameObject()->children())
        if (!hideInactive || child->activeSelf())
            list.push_back(child->transform());
    if (sorting == Sorting::Alphabetic)
        std::stable_sort(list.begin(), list.end(),
                         [](Transform* a, Transform* b) { return a->object_name() < b->object_name(); });
    else if (sorting == Sorting::Custom && onCustomSort)
        std::stable_sort(list.begin(), list.end(), onCustomSort);
    return list;
}

void UITable::Reposition() {
    // Cleared first, so a request made by an onReposition handler stays set for the next Update.
    repositionNow = false;
    std::vector<Transform*> list = GetChildList();
    size_t cols = columns > 0 ? static_cast<size_t>(columns) : std::max<size_t>(1, list.size());
    // Rounds up so a partly filled last row counts: 5 children in 2 columns give (5 + 1) / 2 = 3
    // rows.
    size_t rows = list.empty() ? 0 : (list.size() + cols - 1) / cols;
    std::vector<Bounds> bounds;
    for (Transform* t : list)
        bounds.push_back(UIMath::CalculateRelativeWidgetBounds(t, t));
    std::vector<float> col_w(cols, 0.0f), row_h(rows, 0.0f);
    for (size_t i = 0; i < list.size(); ++i) {
        Vector3 size = Vector3::Scale(bounds[i].size(), list[i]->localScale());
        col_w[i % cols] = std::max(col_w[i % cols], size.x);
        row_h[i / cols] = std::max(row_h[i / cols], size.y);
    }
    float y = 0.0f;
    for (size_t r = 0; r < rows; ++r) {
        float x = 0.0f;
        for (size_t c = 0; c < cols && r * cols + c < list.size(); ++c) {
            size_t i = r * cols + c;
            Transform* t = list[i];
            Vector3 s = t->localScale();
            Vector3 lo = Vector3::Scale(bounds[i].min(), s), hi = Vector3::Scale(bounds[i].max(), s);
            Vector3 pos = t->localPosition();
            // Subtracting the low edge puts the bounds, not the origin, at the cell's padding: a
            // centred child 100 wide has lo.x = -50, so with padding 4 the first one lands at x =
            // 54.
            pos.x = x + padding.x - lo.x;
            pos.y = direction == Direction::Down ? -(y + padding.y) - hi.y : y + padding.y - lo.y;
            t->set_localPosition(pos);
            x += col_w[c] + padding.x * 2.0f;
        }
        y += row_h[r] + padding.y * 2.0f;
    }
    onReposition.Raise();
}

}  // namespace engine
