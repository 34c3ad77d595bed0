/*
 * Starts UI tweens, measures them and swaps widgets under a parent. The length of a tween is its
 * delay plus its duration throughout, so a short tween with a long delay can be the one that ends
 * last. The list functions build on the same measure, which lets a caller wait for the tweener
 * returned by play_tweens.
 */
#include "app/framework/resources/UIHelper.h"

#include "app/framework/helpers/GameHelper.h"
#include "app/framework/resources/ResourceManager.h"
#include "app/framework/routines/GameHelperZv.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"

namespace {

float TotalTime(const engine::UITweener* tweener) {
    return tweener->delay + tweener->duration;
}

}  // namespace

float UIHelper::play_tween(engine::UITweener* tweener, bool forward, bool reset) {
    if (!tweener)
        return 0.0f;
    // Backward play is not reset, as a jump to the beginning would leave it nothing to run back
    // through.
    if (forward && reset)
        tweener->ResetToBeginning();
    tweener->Play(forward);
    return TotalTime(tweener);
}

engine::UITweener* UIHelper::play_tweens(const Tweeners& tweeners, bool forward, bool reset) {
    engine::UITweener* longest = nullptr;
    for (engine::UITweener* tweener : tweeners) {
        if (!tweener)
            continue;
        const float total = play_tween(tweener, forward, reset);
        // Strictly greater keeps the earlier of equals: 0.25 + 0.25 followed by 0 + 0.5 returns
        // the first.
        if (!longest || total > TotalTime(longest))
            longest = tweener;
    }
    return longest;
}

float UIHelper::get_tween_duration(const Tweeners& tweeners) {
    float longest = 0.0f;
    bool any = false;
    for (const engine::UITweener* tweener : tweeners) {
        if (!tweener)
            continue;
        // The first tweener sets the value whatever its sign, so a lone total of -1 gives -1, not
        // 0.
        if (!any || TotalTime(tweener) > longest)
            longest = TotalTime(tweener);
        any = true;
    }
    return longest;
}

engine::Vector2 UIHelper::local_center(const engine::UISprite* sprite) {
    if (!sprite)
        return {};
    const engine::Vector2 pivot = sprite->pivotOffset();
    // A pivot of (0, 1) on a 100 by 40 sprite gives (50, -20); a pivot of (0.5, 0.5) gives (0, 0).
    return {(0.5f - pivot.x) * static_cast<float>(sprite->width()),
            (0.5f - pivot.y) * static_cast<float>(sprite->height())};
}

engine::TweenRotation* UIHelper::begin_rotation(engine::GameObject* object, float duration,
                                                const engine::Vector3& from, const engine::Vector3& to) {
    auto* tweener = engine::UITweener::Begin<engine::TweenRotation>(object, duration, 0.0f);
    if (!tweener)
        return nullptr;
    tweener->from = from;
    tweener->to = to;
    tweener->ResetToBeginning();
    // The reset above leaves the tween at its start, so the end is sampled by hand and the tweener
    // disabled to keep it from running on.
    if (duration <= 0.0f) {
        tweener->Sample(1.0f, true);
        tweener->set_enabled(false);
    }
    return tweener;
}

engine::TweenRotation* UIHelper::begin_rotation(engine::Component* component, float duration,
                                                const engine::Vector3& from, const engine::Vector3& to) {
    return begin_rotation(component ? component->gameObject() : nullptr, duration, from, to);
}

engine::GameObject* UIHelper::attach_widget(const ResourceID& id, engine::Transform* parent) {
    ResourceManager* resources = ResourceManager::Instance();
    if (!id.IsValid() || !parent || !resources)
        return nullptr;
    // Cleared only after the checks, so an invalid id leaves the old children in place; a failed
    // create, however, leaves the parent empty.
    GameHelperZv::destroy_children(parent);
    engine::GameObject* widget = resources->create(id, parent, true);
    if (widget)
        GameHelper::ChangeChildLayer(widget->transform(), parent->gameObject()->layer());
    return widget;
}
