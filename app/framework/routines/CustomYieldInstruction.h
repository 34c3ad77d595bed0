#pragma once
#include <memory>

#include "engine/core/Routine.h"

/// A wait condition a routine yields: the routine keeps waiting while `keepWaiting` holds, asked once
/// per frame. `MoveNext` answers `keepWaiting`; `Current` is always null; `Reset` does nothing.
class CustomYieldInstruction {
public:
    virtual ~CustomYieldInstruction() = default;

    virtual bool MoveNext() { return keepWaiting(); }
    virtual const void* Current() const { return nullptr; }
    virtual void Reset() {}
    virtual bool keepWaiting() = 0;

    /// The engine wait that polls `instruction` each frame; `co_await` it inside a routine.
    static engine::WaitWhile Await(std::shared_ptr<CustomYieldInstruction> instruction);
};
