#pragma once
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

/// Runs the routines of one engine: first step inside `Start`, later steps in the frame phases.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts `routine` for `owner` (may be null for engine-owned routines) and runs its first step.
    RoutineHandle Start(const Object* owner, Routine routine, std::string name = {});
    /// Stops the routine; a routine may stop itself, its frame is freed once it suspends.
    void Stop(const std::shared_ptr<RoutineState>& state);
    /// Stops every routine started for `owner`.
    void StopAllFor(const Object* owner);
    void StopAll();

    /// Frame phases.
    void ResumeFramePhase();
    void ResumeFixedPhase();
    void ResumeEndOfFramePhase();

    size_t live_count() const;

private:
    void ResumeDue(int phase);
    void Step(const std::shared_ptr<RoutineState>& state);
    bool IsDue(const Routine::promise_type& promise, int phase) const;
    void Destroy(RoutineState& state);
    void Compact();

    std::vector<std::shared_ptr<RoutineState>> m_routines;
    int m_iterating = 0;
};

}  // namespace engine
