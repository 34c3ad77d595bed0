/*
 * Holds the registered tweens in a list and steps them once a frame. Each pass works on a copy of
 * the list, since a tween's callbacks may register or kill others, and DropFinished prunes the
 * real list afterwards. Tweens adopted by a sequence are skipped, as their sequence steps them.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

TweenSystem* TweenSystem::Get() {
    Engine* engine = Engine::Current();
    if (!engine)
        return nullptr;
    if (auto* system = engine->GetSystem<TweenSystem>())
        return system;
    return engine->AddSystem<TweenSystem>();
}

void TweenSystem::AfterUpdate() {
    Advance(Time::deltaTime(), Time::unscaledDeltaTime());
}

void TweenSystem::Advance(float scaled_dt, float unscaled_dt) {
    // Snapshot: tweens made by callbacks during this pass start on the next one.
    std::vector<std::shared_ptr<Tween>> snapshot = m_tweens;
    for (const auto& tween : snapshot) {
        // Checked when reached, as an earlier tween's callback may have killed this one or added
        // it to a sequence.
        if (!tween->in_sequence() && tween->IsActive())
            tween->Step(tween->ignore_time_scale() ? unscaled_dt : scaled_dt);
    }
    DropFinished();
}

void TweenSystem::DropFinished() {
    // Adopted children go too: the items of their sequence hold them by shared_ptr.
    std::erase_if(m_tweens,
                  [](const std::shared_ptr<Tween>& t) { return !t->IsActive() || t->in_sequence(); });
}

int TweenSystem::Kill(const Object* target, bool complete) {
    return ActOnTweensOf(target, [complete](Tween& tween) { tween.Kill(complete); });
}

int TweenSystem::Complete(const Object* target) {
    return ActOnTweensOf(target, [](Tween& tween) { tween.Complete(); });
}

bool TweenSystem::IsTweening(const Object* target) const {
    return target && std::any_of(m_tweens.begin(), m_tweens.end(),
                                 [&](const std::shared_ptr<Tween>& t) { return IsLiveTweenOf(*t, target); });
}

int TweenSystem::ActOnTweensOf(const Object* target, const std::function<void(Tween&)>& act) {
    // target() is null for a tween without a target, so a null argument would otherwise match
    // those.
    if (!target)
        return 0;
    int count = 0;
    // A snapshot, as the callbacks `act` runs may register or kill tweens; each is checked when reached.
    std::vector<std::shared_ptr<Tween>> snapshot = m_tweens;
    for (const auto& tween : snapshot) {
        if (IsLiveTweenOf(*tween, target)) {
            act(*tween);
            ++count;
        }
    }
    DropFinished();
    return count;
}

// Tweens registered by the callbacks that completion runs are not in the snapshot, so this call
// does not kill them.
void TweenSystem::KillAll(bool complete) {
    std::vector<std::shared_ptr<Tween>> snapshot = m_tweens;
    for (const auto& tween : snapshot)
        if (!tween->in_sequence())
            tween->Kill(complete);
    DropFinished();
}

// Filters again because a callback may ask in the middle of a pass, before finished tweens are
// dropped.
size_t TweenSystem::ActiveCount() const {
    return static_cast<size_t>(std::count_if(
        m_tweens.begin(), m_tweens.end(), [](const auto& t) { return t->IsActive() && !t->in_sequence(); }));
}

}  // namespace engine
