#pragma once
#include <vector>

#include "app/framework/resources/ResourceID.h"
#include "engine/core/Core.h"

namespace engine {
class TweenRotation;
class UISprite;
class UITweener;
}  // namespace engine

/// Plays sets of UI tweeners and tells which ends last; attaches widget templates by resource id.
/// A null entry of a tweener list stands for a tweener the scene left unset and is skipped.
class UIHelper {
public:
    using Tweeners = std::vector<engine::UITweener*>;

    /// Plays one tweener (reset to its start first when forward and `reset`); returns its delay +
    /// duration, 0 for none.
    static float play_tween(engine::UITweener* tweener, bool forward, bool reset);
    /// Plays every tweener; returns the one whose delay + duration is strictly greatest (the earliest
    /// of equal ones), none for an empty list.
    static engine::UITweener* play_tweens(const Tweeners& tweeners, bool forward, bool reset);
    /// The greatest delay + duration of the list, 0 for an empty list.
    static float get_tween_duration(const Tweeners& tweeners);
    /// The widget's centre relative to its pivot.
    static engine::Vector2 local_center(const engine::UISprite* sprite);
    /// Turns `object` from `from` to `to` (Euler degrees) over `duration`; 0 or less jumps to the end.
    static engine::TweenRotation* begin_rotation(engine::GameObject* object, float duration,
                                                 const engine::Vector3& from, const engine::Vector3& to);
    static engine::TweenRotation* begin_rotation(engine::Component* component, float duration,
                                                 const engine::Vector3& from, const engine::Vector3& to);
    /// Replaces the children of `parent` with the resource of `id`, put on the parent's layer; none
    /// for an invalid id, a missing parent or no resource manager.
    static engine::GameObject* attach_widget(const ResourceID& id, engine::Transform* parent);
};
