#pragma once
#include <cstdint>
#include <future>
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/EngineSystem.h"

namespace engine {

/// Plays the sources' sounds. With a device (SDL audio) the mixer runs in SDL's audio thread; without
/// one (no device, SDL_AUDIODRIVER=dummy, headless runs) the null back end advances the same voices on
/// the frame's real time, so what plays and for how long is the same for the game's logic.
class AudioSystem : public EngineSystem {
public:
    enum class Backend {
        Device,  // an SDL audio device when one opens, else the null back end
        Null,
    };
    explicit AudioSystem(Backend backend = Backend::Device);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The audio system of the current engine, or null.
    static AudioSystem* Current();

    bool hasDevice() const { return m_device != 0; }
    AudioMixer& mixer() { return m_mixer; }
    const AudioMixer& mixer() const { return m_mixer; }

    void EndFrame() override;

private:
    bool OpenDevice();
    static void MixCallback(void* self, uint8_t* stream, int bytes);

    AudioMixer m_mixer;
    uint32_t m_device = 0;
    std::string m_driver;  // SDL's audio driver of the open device
    int m_rate = 44100;
    int m_channels = 2;
    std::future<void> m_synthesis;  // the synthesised clips being made in the background
};

}  // namespace engine
