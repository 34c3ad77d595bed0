/*
 * Applies a change to one tweener or to each tweener of a set, passing over null entries.
 */
#include "app/widgets/TweenHelper.h"

#include "engine/ui/UITweener.h"

void TweenHelper::Stop(engine::UITweener* tweener) {
    if (!tweener)
        return;
    tweener->set_enabled(false);
    tweener->ResetToBeginning();
}

// Makes no call to enable or disable anything; set_tweens_enabled is the separate step for that.
void TweenHelper::reset_tweens(const Tweeners& tweeners) {
    for (engine::UITweener* tweener : tweeners)
        if (tweener)
            tweener->ResetToBeginning();
}

void TweenHelper::set_tweens_enabled(const Tweeners& tweeners, bool enabled) {
    for (engine::UITweener* tweener : tweeners)
        if (tweener)
            tweener->set_enabled(enabled);
}
