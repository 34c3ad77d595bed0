#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

/// Settings of one playing sound, as its source last set them.
struct VoiceSettings {
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
};

/// The sounds playing now. Sources start and stop voices from the main thread; the device's mixing
/// thread (or the null back end's frame clock) advances them. Every member locks, so both sides may call.
class AudioMixer {
public:
    /// Starts a voice of `clip` for the source `owner`; returns its id (0 for an empty clip).
    uint64_t Start(uint64_t owner, std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings,
                   bool one_shot);
    void Stop(uint64_t voice);
    /// Stops the owner's voices: its main ones, and its one-shots too when asked.
    void StopOwner(uint64_t owner, bool include_one_shots);
    void Update(uint64_t voice, const VoiceSettings& settings);
    void SetPaused(uint64_t voice, bool paused);
    bool IsPlaying(uint64_t voice) const;
    /// Voices of the owner still playing (main and one-shots).
    int CountOwner(uint64_t owner) const;
    int activeVoices() const;
    /// Seconds played of a voice's clip (0 when it is not playing).
    float Time(uint64_t voice) const;

    /// Advances every voice by `seconds` without producing sound (the null back end).
    void Advance(float seconds);
    /// Mixes `frames` interleaved frames of `channels` channels at `rate` Hz into `out` (overwrites).
    void Mix(float* out, int frames, int channels, int rate);
    /// Master volume and pause, applied to everything mixed or advanced.
    void SetMaster(float volume, bool paused);

private:
    struct Voice {
        uint64_t id = 0;
        uint64_t owner = 0;
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        bool one_shot = false;
        bool paused = false;
        double position = 0.0;  // in clip samples
        bool done = false;
    };
    /// Moves a voice along by `clip_samples`; returns false once it has ended.
    static bool Step(Voice& v, double clip_samples);
    void RemoveDone();

    mutable std::mutex m_mutex;
    std::vector<Voice> m_voices;
    uint64_t m_next_id = 1;
    float m_master = 1.0f;
    bool m_paused = false;
};

}  // namespace engine
