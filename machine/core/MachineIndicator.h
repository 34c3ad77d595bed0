#pragma once
#include <memory>
#include <vector>

#include "engine/core/Core.h"

namespace engine {
class Material;
class Renderer;
class Tween;
}  // namespace engine

/// A segmented progress light of the machine, set by a fraction 0..1. Rising values light their
/// segments one by one; at 0.99 or more the light blinks for 2.5 s and then shows the last fraction
/// it was given.
class MachineIndicator : public engine::Component {
    DECLARE_COMPONENT(MachineIndicator)
public:
    enum class IndicatorType { Cash = 0, MysteryBox = 1, Special = 2 };

    static constexpr float COMPLTE_ANIMATION_DURATION = 2.5f;
    /// Seconds per segment of a rising tween, and the most segments one tween covers in time.
    static constexpr float SEGMENT_TWEEN_SECONDS = 0.1f;
    static constexpr int MAX_TWEENED_SEGMENTS = 6;

    // Scene data.
    std::vector<engine::Handle<engine::Renderer>> progressIndicator;
    std::vector<engine::Handle<engine::GameObject>> decoration;
    std::shared_ptr<engine::Material> lightMaterial;
    IndicatorType indicatorType = IndicatorType::Cash;
    std::shared_ptr<engine::Material> activeMaterial;
    std::shared_ptr<engine::Material> deactiveMaterial;

    /// Remembers the fraction; unless the blink runs, shows it and blinks from 0.99.
    void UpdateProgressIndicator(float percent);
    /// Shows the fraction as a segment count, rounded half to even.
    void UpdateProgress(float percent);
    /// Lowers the lit count at once; raises it segment by segment.
    void SetIndictorProgress(int availableAmount);
    /// Lights the first `displayValue` segments.
    void SetIndictor();
    void PlayCompleteAnimation();

    bool IsPlayingCompleteAnimation() const { return isPlayingCompleteAnimation; }
    int DisplayValue() const { return displayValue; }
    float CachedPercent() const { return cachedPercent; }
    int SegmentCount() const { return static_cast<int>(progressIndicator.size()); }

    void Update() override;
    void OnDestroy() override;

private:
    void StopTween();

    bool isPlayingCompleteAnimation = false;
    float cachedPercent = 0.0f;
    int displayValue = 0;
    float completeAnimationStartTime = 0.0f;
    std::shared_ptr<engine::Tween> completeBlink;
    std::shared_ptr<engine::Tween> m_progress_tween;
};
