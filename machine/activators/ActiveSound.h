#pragma once
#include "machine/activators/Active.h"

namespace engine {
class AudioSource;
}

/// Plays an audio source while sound effects are on, unless it is already playing.
class ActiveSound : public Active {
    DECLARE_COMPONENT(ActiveSound)
public:
    engine::Handle<engine::AudioSource> audioSource;

    void activate() override;
};
