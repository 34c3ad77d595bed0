#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Object.h"
#include "engine/render/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

class Sequence;

/// How a looping tween starts each new loop: from the start again, or back and forth.
enum class LoopType { Restart, Yoyo };

/// A timed animation of some value. Created through `Tweens` (which registers it with the `TweenSystem`),
/// then configured by chained setters. A tween waits its delay, captures its start value, runs its loops
/// and completes (OnComplete), after which it is dead. A killed tween stops where it is, without callbacks.
/// A tween with a target dies silently once that object is destroyed.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;

    explicit Tween(float duration);
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease, float overshoot = EaseFunction::kDefaultOvershoot);
    /// Eases by a curve over [0, 1] instead of a named ease.
    Tween& SetEase(AnimationCurve curve);
    Tween& SetElasticParameters(float amplitude, float period);
    Tween& SetDelay(float seconds);
    /// `loops` -1 loops for ever; 1 (the default) plays once.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// True: driven by unscaled time (runs while the time scale is 0).
    Tween& SetUpdate(bool ignore_time_scale);
    /// The object this tween animates; `Tweens::Kill(target)` finds it by this, and it dies with it.
    Tween& SetTarget(const Object* target);
    Tween& OnUpdate(Callback callback);
    Tween& OnComplete(Callback callback);

    /// Stops the tween; with `complete` it first jumps to its end and runs OnComplete.
    void Kill(bool complete = false);
    /// Jumps to the end (the last loop's end; an endless tween ends its current loop) and runs the
    /// callbacks. Nothing for a tween already complete or killed.
    void Complete();
    void Pause() { m_paused = true; }
    void Play() { m_paused = false; }

    bool IsComplete() const { return m_complete; }
    /// Alive, not paused and not complete.
    bool IsPlaying() const { return IsActive() && !m_paused && !m_complete; }
    /// Not killed and not complete.
    bool IsActive() const { return !m_killed && !m_complete; }
    bool ignore_time_scale() const { return m_ignore_time_scale; }
    bool in_sequence() const { return m_parent != nullptr; }
    const Object* target() const;
    bool HasTarget() const { return m_has_target; }

    float duration() const { return m_duration; }
    float delay() const { return m_delay; }
    /// Delay plus every loop; infinity for endless loops.
    float TotalDuration() const;
    /// Seconds played since the tween began, delay included.
    float Elapsed() const { return m_elapsed; }

    /// Advances by `dt` seconds (the system and the owning sequence call this).
    void Step(float dt);

protected:
    /// Captures the start value; called once when the delay has passed.
    virtual void Begin() {}
    /// Shows the tween at eased progress `p` (0 start, 1 end; may overshoot).
    virtual void Apply(float p) = 0;
    /// Shows the tween at `local` seconds into its current loop; sequences override to drive children.
    virtual void ApplyAtTime(float local, bool reversed);
    /// Back to the state before the first step (sequences rewind their children).
    virtual void Rewind();
    /// A new loop has begun (sequences start their children over).
    virtual void OnNewLoop() {}
    /// True when the target was set and has died.
    bool TargetDied() const;

private:
    friend class Sequence;
    float EasedProgress(float linear) const;
    void Finish();
    void EnterLoop(int loop);

    float m_duration;
    float m_delay = 0.0f;
    float m_elapsed = 0.0f;
    int m_loops = 1;
    int m_loop_index = 0;
    LoopType m_loop_type = LoopType::Restart;
    Ease m_ease = Ease::OutQuad;
    float m_overshoot = EaseFunction::kDefaultOvershoot;
    float m_amplitude = 1.0f;
    float m_period = EaseFunction::kDefaultPeriod;
    std::optional<AnimationCurve> m_curve;
    bool m_ignore_time_scale = false;
    bool m_began = false;
    bool m_complete = false;
    bool m_killed = false;
    bool m_paused = false;
    bool m_has_target = false;
    std::shared_ptr<ObjectLife> m_target;
    Sequence* m_parent = nullptr;
    Callback m_on_update;
    Callback m_on_complete;
};

}  // namespace engine
