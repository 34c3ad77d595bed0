#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;

/// Drives every registered tween once per frame, after Update and the routines, by scaled or unscaled
/// time as each tween asks. Tweens that complete or are killed are dropped after the pass.
class TweenSystem : public EngineSystem {
public:
    /// The current engine's system, added to it on first use; null without an engine.
    static TweenSystem* Get();

    /// Takes a tween into the frame loop and returns it.
    template <class T>
    std::shared_ptr<T> Register(std::shared_ptr<T> tween) {
        if (tween)
            m_tweens.push_back(tween);
        return tween;
    }

    void AfterUpdate() override;
    /// Advances every tween by these deltas (AfterUpdate passes the frame's).
    void Advance(float scaled_dt, float unscaled_dt);

    /// Kills the live tweens whose target is `target` (completing them first when asked); returns how many.
    int Kill(const Object* target, bool complete = false);
    /// Completes the live tweens of `target`, running their callbacks; returns how many.
    int Complete(const Object* target);
    bool IsTweening(const Object* target) const;
    void KillAll(bool complete = false);
    /// Live tweens not owned by a sequence.
    size_t ActiveCount() const;

private:
    void DropFinished();
    /// Live, top-level tween of `target`.
    static bool IsLiveTweenOf(const Tween& tween, const Object* target) {
        return tween.IsActive() && !tween.in_sequence() && tween.target() == target;
    }
    /// Runs `act` on each live tween of `target`, then drops the finished ones; returns how many it ran on.
    int ActOnTweensOf(const Object* target, const std::function<void(Tween&)>& act);

    std::vector<std::shared_ptr<Tween>> m_tweens;
};

}  // namespace engine
