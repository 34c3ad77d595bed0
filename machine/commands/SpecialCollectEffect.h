#pragma once
#include <vector>

#include "engine/core/Core.h"

namespace engine {
class ParticleSystem;
class UITweener;
}  // namespace engine

/// One celebration overlay (the root of its resource): its show animation, played forward to show and
/// backward to hide, and its particles.
class SpecialCollectEffect : public engine::Component {
    DECLARE_COMPONENT(SpecialCollectEffect)
public:
    /// The tweens of the show animation, played together.
    std::vector<engine::Handle<engine::UITweener>> uiPlayAnimation;
    engine::Handle<engine::ParticleSystem> fx;

    bool IsShowing() const { return m_is_showing; }
    /// Shows it: the show animation forward and the particles.
    void Show();
    /// Hides it: the show animation backward, the particles stopped and cleared.
    void Hide();

private:
    bool m_is_showing = false;
};
