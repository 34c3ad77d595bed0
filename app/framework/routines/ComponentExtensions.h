#pragma once
#include <functional>

#include "engine/core/Core.h"

/// Delayed actions run as routines of a host component: they die with the host's deactivation or
/// destruction, so the action never runs for a host that is gone.
class ComponentExtensions {
public:
    using Action = std::function<void()>;
    using Condition = std::function<bool()>;

    /// Runs `action` once `delay` unscaled seconds have passed (at once for a delay of 0 or less).
    static engine::RoutineHandle ExecuteAfterDelay_Extend(engine::Component* component, float delay,
                                                          Action action);
    /// Runs `action` `frameCount` frames later (at once for 0 or less).
    static engine::RoutineHandle ExecuteAfterFrames_Extend(engine::Component* component, int frameCount,
                                                           Action action);
    /// Runs `action` in the first frame the condition holds, starting inside the call.
    static engine::RoutineHandle ExecuteUponCondition_Extend(engine::Component* component,
                                                             Condition condition, Action action);

    static engine::Routine AfterDelayRoutine(float delay, Action action);
    static engine::Routine AfterFramesRoutine(int frameCount, Action action);
    static engine::Routine UponConditionRoutine(Condition condition, Action action);
};
