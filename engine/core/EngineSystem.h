#pragma once

namespace engine {

/// A service driven by the frame loop (input, physics, tweens, rendering, audio). Systems run in the
/// order they were added to the engine, at these points of each frame.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Start of the frame, before any hook: input is gathered here.
    virtual void BeginFrame() {}
    /// After the components' FixedUpdate of one fixed step: the physics step and its callbacks.
    virtual void FixedStep(float fixed_delta) {}
    /// After Update and the routines: tweens.
    virtual void AfterUpdate() {}
    /// After LateUpdate.
    virtual void Render() {}
    /// After the end-of-frame routines, before deferred destruction.
    virtual void EndFrame() {}
};

}  // namespace engine
