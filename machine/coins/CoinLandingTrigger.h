#pragma once
#include <memory>

#include "engine/core/Core.h"

namespace engine {
class AudioClip;
class Collider;
}  // namespace engine
class Coin;

/// The trigger over the field that sees a coin touch down for the first time: a giant coin starts
/// the quake, a plain coin may turn silver, and the landing activators and sound play.
class CoinLandingTrigger : public engine::Component {
    DECLARE_COMPONENT(CoinLandingTrigger)
public:
    std::shared_ptr<engine::AudioClip> coinLandingAudioClip;
    /// Effect at the landing point of a giant coin (taken from the spawn pools).
    engine::Handle<engine::GameObject> fx_GiantCoinLanding;

    /// Raised with the coin on the field after a first landing.
    static inline engine::Event<Coin*> on_coin_landed_event;

    void OnTriggerEnter(engine::Collider* other) override;
    /// The first-landing handling of one coin; nothing for a coin that has landed before.
    void HandleLanding(Coin* coin);

    static void ResetStatics() { on_coin_landed_event.Clear(); }

private:
    void ShowGiantLandingEffect(const Coin& coin);
};
