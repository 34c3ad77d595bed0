/*
 * Makes mono float clips from formulas, WAV files or a function that is run later. A deferred clip
 * knows its sample count at once and joins a shared queue; its samples are made by the first call
 * of data(), whether from a reader or from SynthesisePending. The ready flag and the once flag let
 * threads share a clip: the samples are written once, before the flag says they can be read. Tone,
 * Sweep, Noise and LoadWav do their work at once and return finished clips.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr float kTau = 6.28318530718f;
constexpr float kRampSeconds = 0.005f;

// Phase counts cycles, not radians, and only its fraction matters: 1.25 reads the same point as
// 0.25. Results stay within -1 to 1. The triangle starts at its peak, 1 at phase 0 and -1 at 0.5.
float Wave(AudioClip::Waveform w, float phase) {
    float f = phase - std::floor(phase);
    switch (w) {
        case AudioClip::Waveform::Sine:
            return std::sin(kTau * f);
        case AudioClip::Waveform::Square:
            return f < 0.5f ? 1.0f : -1.0f;
        case AudioClip::Waveform::Triangle:
            return 4.0f * std::fabs(f - 0.5f) - 1.0f;
        case AudioClip::Waveform::Saw:
            return 2.0f * f - 1.0f;
    }
    return 0.0f;
}

/// Fades the first and last few milliseconds so a clip starts and ends at silence.
void ApplyRamps(std::vector<float>& s, int frequency) {
    // At 44100 Hz this is 220 samples. The cap at half the clip keeps the two ramps from
    // overlapping in a very short one, and an empty clip gets no ramp at all.
    size_t ramp = std::min(s.size() / 2, static_cast<size_t>(kRampSeconds * static_cast<float>(frequency)));
    for (size_t i = 0; i < ramp; ++i) {
        // The gain starts at 0, so the very first and last samples become exactly silent.
        float g = static_cast<float>(i) / static_cast<float>(ramp);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

// Part samples are dropped, and a zero or negative duration gives an empty clip.
size_t SampleCount(float seconds, int frequency) {
    return seconds > 0.0f ? static_cast<size_t>(seconds * static_cast<float>(frequency)) : 0;
}

}  // namespace

// The count is read from m_samples because the parameter has been moved from by then; this relies
// on m_samples being declared before m_count. A frequency of 0 or less becomes the default, so
// length() has no zero to divide by.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : m_name(std::move(name)),
      m_samples(std::move(samples)),
      m_count(static_cast<int>(m_samples.size())),
      m_frequency(frequency > 0 ? frequency : kDefaultFrequency) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int frequency) {
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), frequency);
}

namespace {

/// Synthesised clips nobody has read yet, for a sound device's background synthesis.
struct PendingClips {
    std::mutex guard;
    // Weak references, so waiting in the queue doesn't keep an unused clip alive.
    std::vector<std::weak_ptr<AudioClip>> clips;
};

// Built on first use, so a clip made during static initialisation already finds the queue.
PendingClips& Pending() {
    static PendingClips pending;
    return pending;
}

}  // namespace

// With no function or no samples to make, the clip is silent and ready at once, and isn't queued.
std::shared_ptr<AudioClip> AudioClip::Synthesised(std::string name, int sample_count, Synthesiser synthesise,
                                                  int frequency) {
    auto clip = std::make_shared<AudioClip>(std::move(name), std::vector<float>{}, frequency);
    clip->m_count = std::max(sample_count, 0);
    if (synthesise && clip->m_count > 0) {
        clip->m_synthesise = std::move(synthesise);
        // Cleared before the clip enters the queue, where another thread can pick it up.
        clip->m_ready.store(false, std::memory_order_release);
        std::lock_guard lock(Pending().guard);
        Pending().clips.push_back(clip);
    } else {
        clip->m_samples.assign(static_cast<size_t>(clip->m_count), 0.0f);
    }
    return clip;
}

void AudioClip::SynthesisePending() {
    std::vector<std::weak_ptr<AudioClip>> clips;
    {
        std::lock_guard lock(Pending().guard);
        // The queue is emptied under the lock but the samples are made outside it, so other
        // threads can queue clips during a long synthesis. Clips read in the meantime return at
        // once from data().
        clips.swap(Pending().clips);
    }
    for (const auto& weak : clips)
        if (auto clip = weak.lock())
            clip->data();
}

// Entries leave the queue only through SynthesisePending, so a clip that has since been read or
// released still counts here.
bool AudioClip::AnyPending() {
    std::lock_guard lock(Pending().guard);
    return !Pending().clips.empty();
}

// Once the flag is set, readers skip the once flag. Before that, one thread makes the samples
// while the others wait; if the function throws, the next reader tries again.
const std::vector<float>& AudioClip::data() const {
    if (!ready())
        std::call_once(m_once, [this] { Synthesise(); });
    return m_samples;
}

void AudioClip::Synthesise() const {
    std::vector<float> samples = m_synthesise ? m_synthesise() : std::vector<float>{};
    // The mixer bounds its position by the count, so the vector must have exactly that many
    // samples.
    samples.resize(static_cast<size_t>(m_count), 0.0f);
    m_samples = std::move(samples);
    // Dropping the function frees whatever it captured.
    m_synthesise = nullptr;
    // Set last: a thread that sees true also sees the finished samples.
    m_ready.store(true, std::memory_order_release);
}

// Uses the count alone, so asking for the length doesn't trigger synthesis: 22050 samples at 44100
// Hz are 0.5 seconds.
float AudioClip::length() const {
    return static_cast<float>(m_count) / static_cast<float>(m_frequency);
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float hz, float seconds, float volume,
                                           Waveform waveform) {
    return Sweep(std::move(name), hz, hz, seconds, volume, waveform);
}

std::shared_ptr<AudioClip> AudioClip::Sweep(std::string name, float from_hz, float to_hz, float seconds,
                                            float volume, Waveform waveform) {
    const int rate = kDefaultFrequency;
    std::vector<float> s(SampleCount(seconds, rate));
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Runs from 0 at the first sample to 1 at the last; a single sample would divide by zero,
        // so it takes 0.
        float t = s.size() > 1 ? static_cast<float>(i) / static_cast<float>(s.size() - 1) : 0.0f;
        float hz = from_hz + (to_hz - from_hz) * t;
        s[i] = volume * Wave(waveform, static_cast<float>(phase));
        // Adding up the phase step by step keeps the wave unbroken while the pitch moves. At 441
        // Hz each sample adds 0.01 of a cycle.
        phase += hz / rate;
        // Keeping the phase below 1 preserves its precision when it is cast to float.
        phase -= std::floor(phase);
    }
    ApplyRamps(s, rate);
    return Create(std::move(name), std::move(s), rate);
}

std::shared_ptr<AudioClip> AudioClip::Noise(std::string name, float seconds, float volume, float decay,
                                            unsigned seed) {
    const int rate = kDefaultFrequency;
    std::vector<float> s(SampleCount(seconds, rate));
    // The generator would stay at 0 forever from a zero state, so seed 0 becomes 1. Equal seeds
    // give equal noise.
    uint32_t x = seed ? seed : 1u;
    for (size_t i = 0; i < s.size(); ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // The upper 24 bits divided by 2^23 span 0 to just under 2, which is shifted to -1 to just
        // under 1.
        float white = static_cast<float>(x >> 8) / static_cast<float>(1u << 23) - 1.0f;
        float t = static_cast<float>(i) / static_cast<float>(rate);
        // With a decay of 4 the level is down to about 0.018 after one second.
        s[i] = volume * white * std::exp(-decay * t);
    }
    ApplyRamps(s, rate);
    return Create(std::move(name), std::move(s), rate);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    SDL_AudioSpec wav_format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav_format, &buffer, &length)) {
        Log::Error("Audio: could not load " + path + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_AudioCVT cvt;
    // The target rate is the file's own, so only sample format and channel count change here; the
    // mixer adapts the rate at playback. A negative result is a failure, 0 means the data already
    // fits.
    if (SDL_BuildAudioCVT(&cvt, wav_format.format, wav_format.channels, wav_format.freq, AUDIO_F32SYS, 1,
                          wav_format.freq) < 0) {
        Log::Error("Audio: unsupported format in " + path);
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate size; going
    // from 16-bit to float alone doubles the bytes.
    std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::Error("Audio: could not convert " + path);
        return nullptr;
    }
    // len_cvt is filled in by the conversion, so without one the loaded length counts.
    size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    std::vector<float> samples(bytes / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    // Without a separator npos + 1 wraps to 0 and the whole path is kept. "sounds/coin.wav" gives
    // the name "coin".
    std::string name = path.substr(path.find_last_of("/\\") + 1);
    if (auto dot = name.find_last_of('.'); dot != std::string::npos)
        name.resize(dot);
    return Create(std::move(name), std::move(samples), wav_format.freq);
}

}  // namespace engine
