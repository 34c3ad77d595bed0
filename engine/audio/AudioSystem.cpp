#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StderrSilencer.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem::AudioSystem(Backend backend) {
    if (backend != Backend::Device)
        return;
    if (OpenDevice())
        Log::Info("Audio: playing through " + m_driver + " at " + std::to_string(m_rate) + " Hz");
    else
        Log::Info("Audio: no audio device; running silent on the null back end");
}

AudioSystem::~AudioSystem() {
    if (m_synthesis.valid())
        m_synthesis.wait();
    if (m_device) {
        SDL_CloseAudioDevice(m_device);  // waits for the callback to finish
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

AudioSystem* AudioSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<AudioSystem>() : nullptr;
}

bool AudioSystem::OpenDevice() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver && std::strcmp(driver, "dummy") == 0)
        return false;
    // The sound libraries SDL loads print their own errors when there is no sound card; the probe keeps
    // them off the terminal and the caller reports the outcome once.
    StderrSilencer quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    const char* current = SDL_GetCurrentAudioDriver();
    if (!current || std::strcmp(current, "dummy") == 0 || std::strcmp(current, "disk") == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioSystem::MixCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (m_device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_rate = have.freq;
    m_channels = have.channels;
    SDL_PauseAudioDevice(m_device, 0);
    m_driver = current;
    return true;
}

void AudioSystem::MixCallback(void* self, uint8_t* stream, int bytes) {
    auto* system = static_cast<AudioSystem*>(self);
    int frames = bytes / static_cast<int>(sizeof(float)) / system->m_channels;
    system->m_mixer.Mix(reinterpret_cast<float*>(stream), frames, system->m_channels, system->m_rate);
}

void AudioSystem::EndFrame() {
    m_mixer.SetMaster(AudioListener::volume(), AudioListener::pause());
    // Sound runs on real time whatever the game's time scale; the device's thread keeps its own pace.
    if (!m_device) {
        m_mixer.Advance(Time::unscaledDeltaTime());
        return;
    }
    // Synthesised clips are made off the main thread while the device plays (a voice whose clip is
    // not made yet waits at its start); the null back end only times clips and never makes them.
    const bool idle =
        !m_synthesis.valid() || m_synthesis.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    if (idle && AudioClip::AnyPending())
        m_synthesis = std::async(std::launch::async, [] { AudioClip::SynthesisePending(); });
}

}  // namespace engine
