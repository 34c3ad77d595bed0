#pragma once
#include "engine/core/Math.h"

namespace engine {

/// Hooks a component implements (next to `Component`) to receive touches from the `UICamera`. Each is
/// delivered to every component of the touched object that implements this interface.
class UIEventHandler {
public:
    virtual ~UIEventHandler() = default;
    /// Pressed (true) or released (false); the release goes to the object that got the press.
    virtual void OnPress(bool pressed) {}
    /// Released over the object it was pressed on, without having been dragged.
    virtual void OnClick() {}
    /// The touch moved while pressed on this object; `delta` in screen pixels.
    virtual void OnDrag(Vector2 delta) {}
    virtual void OnDragStart() {}
    virtual void OnDragEnd() {}
    /// A touch came onto (true) or left (false) the object.
    virtual void OnHover(bool over) {}
};

}  // namespace engine
