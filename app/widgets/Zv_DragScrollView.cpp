/*
 * Drag events only latch a direction; OnPress then moves the list's index by at most one, within
 * its bounds, and clears the flags.
 */
#include "app/widgets/Zv_DragScrollView.h"

#include "app/widgets/IPagedList.h"

void Zv_DragScrollView::OnDrag(engine::Vector2 delta) {
    if (isTouch)
        return;
    if (delta.x > 0.5f) {
        isRight = true;
        isOnDrag = true;
    } else if (delta.x < -0.5f) {
        isLeft = true;
        isOnDrag = true;
    }
    // Set even when the first delta is within ±0.5, so a touch that opens with x = 0.3 turns no
    // page.
    isTouch = true;
}

void Zv_DragScrollView::OnPress(bool pressed) {
    if (engine::UIScrollView* view = scrollView.get(); view && isActiveAndEnabled())
        view->Press(pressed);
    if (auto* list = dynamic_cast<IPagedList*>(pages.get())) {
        if (isLeft && list->CurrentIndex() < list->TotalItemCount() - 1)
            list->set_CurrentIndex(list->CurrentIndex() + 1);
        if (isRight && list->CurrentIndex() > 0)
            list->set_CurrentIndex(list->CurrentIndex() - 1);
    }
    // Runs on press and release alike, so no direction carries over into the next touch.
    isTouch = isRight = isLeft = isOnDrag = false;
}
