#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Core.h"

namespace engine {
class ParticleSystem;
class UISprite;
}  // namespace engine

namespace content {

/// Draws the HUD pig's fill effect in the UI: while the effect's particle system plays, a ring of small
/// coins bursts out of the pig and fades; the page turns the effect's transform, so the ring swirls.
/// Hidden while the system is stopped.
class PiggyFillSparks : public engine::Component {
    DECLARE_COMPONENT(PiggyFillSparks)
public:
    static constexpr float kSeconds = 0.8f;
    static constexpr float kInnerRadius = 24.0f;
    static constexpr float kOuterRadius = 110.0f;

    engine::Handle<engine::ParticleSystem> source;
    std::vector<engine::Handle<engine::UISprite>> sparks;

    void Update() override;
    bool Showing() const { return m_showing; }

private:
    void SetShown(bool shown);

    float m_age = 0.0f;
    bool m_showing = true;
};

}  // namespace content
