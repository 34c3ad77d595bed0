#pragma once
#include "engine/core/Core.h"
#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UIScrollView.h"

/// Pages a list by a swipe: the first drag of a touch decides the direction, and the release shows
/// the next page (swipe left) or the previous one (swipe right). Presses go on to the scroll view.
class Zv_DragScrollView : public engine::Component, public engine::UIEventHandler {
    DECLARE_COMPONENT(Zv_DragScrollView)

public:
    engine::Handle<engine::UIScrollView> scrollView;
    /// The paged list: a component that implements `IPagedList` (the VIP levels dialog).
    engine::Handle<engine::Component> pages;
    bool isTouch = false;
    bool isRight = false;
    bool isLeft = false;
    bool isOnDrag = false;

    void OnDrag(engine::Vector2 delta) override;
    void OnPress(bool pressed) override;
};
