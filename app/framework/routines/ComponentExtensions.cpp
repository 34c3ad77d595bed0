/*
 * Coroutines that wait for a time, a number of frames or a condition and then run an action, plus
 * functions that start them on a host component. The waits test once per frame, and a wait already
 * over runs its action without suspending. StartOn handles a missing host for all three starters
 * by logging it and returning an empty handle.
 */
#include "app/framework/routines/ComponentExtensions.h"

namespace {

engine::RoutineHandle StartOn(engine::Component* component, engine::Routine routine, const char* operation) {
    if (!component) {
        engine::Log::Error(std::string("ComponentExtensions.") + operation + ": no host component");
        return {};
    }
    return component->StartCoroutine(std::move(routine));
}

}  // namespace

// The action is taken by value so that it lives in the coroutine's frame; a reference could dangle
// after the first suspension.
engine::Routine ComponentExtensions::AfterDelayRoutine(float delay, Action action) {
    const double start = engine::Time::unscaledTimeAsDouble();
    // The action runs in the first frame at or past the delay, so up to a frame late. Subtracting
    // doubles keeps short delays exact in long sessions.
    while (engine::Time::unscaledTimeAsDouble() - start < delay)
        co_await engine::NextFrame{};
    if (action)
        action();
}

engine::Routine ComponentExtensions::AfterFramesRoutine(int frameCount, Action action) {
    for (int i = 0; i < frameCount; ++i)
        co_await engine::NextFrame{};
    if (action)
        action();
}

engine::Routine ComponentExtensions::UponConditionRoutine(Condition condition, Action action) {
    // Tested before the first wait. The condition is called unchecked, so whoever uses this
    // routine directly must pass a set one.
    while (!condition())
        co_await engine::NextFrame{};
    if (action)
        action();
}

engine::RoutineHandle ComponentExtensions::ExecuteAfterDelay_Extend(engine::Component* component, float delay,
                                                                    Action action) {
    return StartOn(component, AfterDelayRoutine(delay, std::move(action)), "ExecuteAfterDelay_Extend");
}

engine::RoutineHandle ComponentExtensions::ExecuteAfterFrames_Extend(engine::Component* component,
                                                                     int frameCount, Action action) {
    return StartOn(component, AfterFramesRoutine(frameCount, std::move(action)), "ExecuteAfterFrames_Extend");
}

engine::RoutineHandle ComponentExtensions::ExecuteUponCondition_Extend(engine::Component* component,
                                                                       Condition condition, Action action) {
    // Caught here because calling an empty std::function throws, which would otherwise happen
    // inside the routine.
    if (!condition) {
        engine::Log::Error("ComponentExtensions.ExecuteUponCondition_Extend: no condition");
        return {};
    }
    return StartOn(component, UponConditionRoutine(std::move(condition), std::move(action)),
                   "ExecuteUponCondition_Extend");
}
