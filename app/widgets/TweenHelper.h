#pragma once
#include "app/framework/resources/UIHelper.h"

/// Tweener-set helpers for toasts and counters: the playing operations of `UIHelper` plus stopping,
/// resetting and enabling whole sets.
class TweenHelper {
public:
    using Tweeners = UIHelper::Tweeners;

    static engine::UITweener* play_tweens(const Tweeners& tweeners, bool forward, bool reset) {
        return UIHelper::play_tweens(tweeners, forward, reset);
    }
    static float get_tween_duration(const Tweeners& tweeners) {
        return UIHelper::get_tween_duration(tweeners);
    }
    static engine::TweenRotation* begin_rotation(engine::GameObject* object, float duration,
                                                 const engine::Vector3& from, const engine::Vector3& to) {
        return UIHelper::begin_rotation(object, duration, from, to);
    }
    static engine::TweenRotation* begin_rotation(engine::Component* component, float duration,
                                                 const engine::Vector3& from, const engine::Vector3& to) {
        return UIHelper::begin_rotation(component, duration, from, to);
    }

    /// Disables the tweener and puts it back at its start.
    static void Stop(engine::UITweener* tweener);
    static void reset_tweens(const Tweeners& tweeners);
    static void set_tweens_enabled(const Tweeners& tweeners, bool enabled);
};
