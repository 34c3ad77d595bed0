/*
 * Turns the play state of a particle system into a spreading, fading ring of sprites. Update does
 * the work each frame: it keeps the burst's age, which goes back to 0 whenever the system is not
 * playing, and places the sprites from it.
 */
#include "content/screens/PiggyFillSparks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UISprite.h"

namespace content {

void PiggyFillSparks::SetShown(bool shown) {
    // m_showing starts true, so the first Update with a stopped system still gets past this check
    // and hides the sprites.
    if (shown == m_showing)
        return;
    m_showing = shown;
    for (const auto& spark : sparks)
        if (engine::UISprite* s = spark.get())
            s->gameObject()->SetActive(shown);
}

void PiggyFillSparks::Update() {
    const engine::ParticleSystem* fx = source.get();
    const bool playing = fx && fx->isPlaying();
    if (!playing) {
        SetShown(false);
        m_age = 0.0f;
        return;
    }
    SetShown(true);
    m_age += engine::Time::unscaledDeltaTime();
    const float t = std::clamp(m_age / kSeconds, 0.0f, 1.0f);
    // Fast at first, then slowing: t = 0.5 gives 0.75, a radius of 88.5.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    const float radius = kInnerRadius + (kOuterRadius - kInnerRadius) * eased;
    const size_t n = sparks.size();
    for (size_t i = 0; i < n; ++i) {
        engine::UISprite* s = sparks[i].get();
        if (!s)
            continue;
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        s->transform()->set_localPosition({std::cos(angle) * radius, std::sin(angle) * radius, 0.0f});
        s->transform()->set_localScale(engine::Vector3::one() * (1.0f - 0.5f * t));
        s->set_alpha(1.0f - t);
    }
}

}  // namespace content
