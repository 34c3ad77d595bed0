#pragma once
#include "app/framework/helpers/IResetable.h"
#include "engine/core/Core.h"

namespace engine {
class UILabel;
}  // namespace engine

/// One floating number: it rises while it fades out over `FadeOutDuration` of game time, then goes back
/// to its pool.
class PopupNumber : public engine::Component, public IResetable {
    DECLARE_COMPONENT(PopupNumber)
public:
    static constexpr float FadeOutDuration = 1.0f;
    /// Where a recycled number waits, out of sight.
    static constexpr float PARKED_HEIGHT = 1000.0f;
    /// Frames per second that `FloatUpwardSpeed` is given for.
    static constexpr float REFERENCE_FRAME_RATE = 60.0f;

    engine::Handle<engine::UILabel> label;
    /// Local units per frame at `REFERENCE_FRAME_RATE`; scaled by the frame's length, so the number
    /// rises as far at any frame rate.
    float FloatUpwardSpeed = 0.1f;

    /// Shows the text in the colour, starts the fade and notes the time.
    void Actuate(const std::string& text, const engine::Color& color);
    /// Back to its idle look: opaque, unit scale, parked high above and switched off.
    void Reset() override;
    bool IsFloating() const { return enabled() && gameObject()->activeInHierarchy(); }
    float MomentFadeOutStarted() const { return momentFadeOutStarted; }
    /// More than `FadeOutDuration` of game time has passed since it was shown.
    bool IsFaded() const { return engine::Time::time() - momentFadeOutStarted > FadeOutDuration; }

    void Update() override;

private:
    float momentFadeOutStarted = 0.0f;
};
