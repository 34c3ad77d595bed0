#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/UIEventHandler.h"

namespace engine {

class UIPanel;

/// Scrolls the content of a clipping panel on its object by dragging: the object moves and the clip
/// offset moves back, so the window stays and the content slides. On release, content dragged beyond
/// its bounds springs back (MomentumAndSpring) or snaps back; momentum carries a flick on.
class UIScrollView : public Component, public UIEventHandler {
    DECLARE_COMPONENT(UIScrollView)

public:
    enum class Movement { Horizontal, Vertical, Unrestricted };
    enum class DragEffect { None, Momentum, MomentumAndSpring };

    Movement movement = Movement::Horizontal;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;
    /// No dragging when the content fits the window.
    bool disableDragIfFits = false;
    /// How fast momentum fades (per second).
    float momentumDampen = 9.0f;

    Event<> onDragStarted;
    Event<> onDragFinished;
    Event<> onStoppedMoving;

    void Awake() override;
    void LateUpdate() override;

    UIPanel* panel() const;
    /// Bounds of the content in the panel's local space.
    Bounds bounds() const;
    bool canMoveHorizontally() const;
    bool canMoveVertically() const;
    /// Content wider (taller) than the window along that axis.
    bool shouldMoveHorizontally() const;
    bool shouldMoveVertically() const;
    bool isDragging() const { return m_pressed && m_drag_started; }
    Vector3 currentMomentum() const { return m_momentum; }
    void set_currentMomentum(const Vector3& m) { m_momentum = m; }

    /// Begins (true) or ends (false) a drag; ending restricts the content to its bounds.
    void Press(bool pressed);
    /// Drags by a screen-pixel delta.
    void Drag(Vector2 screen_delta);
    /// Moves the content by `relative` local units.
    void MoveRelative(const Vector3& relative);
    /// Brings the content inside the window; returns true when it had to move.
    bool RestrictWithinBounds(bool instant, bool horizontal = true, bool vertical = true);
    /// Scrolls to a fraction of the scrollable range: x 0 left .. 1 right, y 0 top .. 1 bottom.
    void SetDragAmount(float x, float y, bool update_scrollbars = false);
    /// Back to the top-left of the content, stopping any movement.
    void ResetPosition();
    /// Stops the spring and momentum.
    void DisableSpring();

    void OnPress(bool pressed) override { Press(pressed); }
    void OnDrag(Vector2 delta) override { Drag(delta); }

private:
    Vector3 MaskAxes(Vector3 v) const;

    Vector3 m_momentum;
    bool m_pressed = false;
    bool m_drag_started = false;
    bool m_moving = false;
};

}  // namespace engine
