#pragma once
#include <memory>

#include "engine/core/Core.h"

namespace engine {
class AudioClip;
class Collider;
}  // namespace engine

/// The volume over the field that catches the falling coins of a coin wave: a wave coin that touches
/// it for the first time has landed (a plain coin with a clink), so the normal landing handling leaves
/// it alone. Only coins of the running wave are marked; anything else passes through untouched. Its
/// object is active only while a wave falls.
class CoinWaveLandingTrigger : public engine::Component {
    DECLARE_COMPONENT(CoinWaveLandingTrigger)
public:
    std::shared_ptr<engine::AudioClip> coinLandingAudioClip;

    void OnTriggerEnter(engine::Collider* other) override;
};
