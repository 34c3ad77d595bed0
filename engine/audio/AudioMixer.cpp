/*
 * Keeps a list of playing voices and moves each through its clip, either by producing sound in Mix
 * or by elapsed time alone in Advance. Both go through Step, which decides between looping and
 * ending, and clear finished voices after their loop. One mutex guards the list, so control calls
 * take effect between mixed blocks, not inside one.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

uint64_t AudioMixer::Start(uint64_t owner, std::shared_ptr<const AudioClip> clip,
                           const VoiceSettings& settings, bool one_shot) {
    // An id of 0 tells the caller that nothing was started. Refusing empty clips also means Mix
    // has at least one sample to read for every voice.
    if (!clip || clip->samples() == 0)
        return 0;
    std::lock_guard lock(m_mutex);
    Voice v;
    v.id = m_next_id++;
    v.owner = owner;
    v.clip = std::move(clip);
    v.settings = settings;
    v.one_shot = one_shot;
    m_voices.push_back(std::move(v));
    // The id is read from the list because v has been moved from.
    return m_voices.back().id;
}

// An id that has already finished matches nothing, so stopping it has no effect.
void AudioMixer::Stop(uint64_t voice) {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_voices, [&](const Voice& v) { return v.id == voice; });
}

// One-shots play on unless they are asked for too.
void AudioMixer::StopOwner(uint64_t owner, bool include_one_shots) {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_voices,
                  [&](const Voice& v) { return v.owner == owner && (include_one_shots || !v.one_shot); });
}

// Replaces the settings but not the position, so a playing sound carries on from where it is.
void AudioMixer::Update(uint64_t voice, const VoiceSettings& settings) {
    std::lock_guard lock(m_mutex);
    for (Voice& v : m_voices)
        if (v.id == voice)
            v.settings = settings;
}

void AudioMixer::SetPaused(uint64_t voice, bool paused) {
    std::lock_guard lock(m_mutex);
    for (Voice& v : m_voices)
        if (v.id == voice)
            v.paused = paused;
}

// A paused voice doesn't count as playing, though CountOwner and activeVoices still include it.
bool AudioMixer::IsPlaying(uint64_t voice) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_voices.begin(), m_voices.end(),
                       [&](const Voice& v) { return v.id == voice && !v.done && !v.paused; });
}

int AudioMixer::CountOwner(uint64_t owner) const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(std::count_if(m_voices.begin(), m_voices.end(),
                                          [&](const Voice& v) { return v.owner == owner && !v.done; }));
}

int AudioMixer::activeVoices() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(
        std::count_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return !v.done; }));
}

float AudioMixer::Time(uint64_t voice) const {
    std::lock_guard lock(m_mutex);
    // The position is in clip samples, so this is the place within the clip whatever the pitch:
    // 22050 at 44100 Hz is 0.5 seconds.
    for (const Voice& v : m_voices)
        if (v.id == voice && !v.done)
            return static_cast<float>(v.position / v.clip->frequency());
    return 0.0f;
}

void AudioMixer::SetMaster(float volume, bool paused) {
    std::lock_guard lock(m_mutex);
    m_master = volume;
    m_paused = paused;
}

// Callers hold the lock. A voice that stays alive leaves here with its position below the clip's
// length, which Mix relies on for indexing.
bool AudioMixer::Step(Voice& v, double clip_samples) {
    v.position += clip_samples;
    const double length = static_cast<double>(v.clip->samples());
    if (v.position < length)
        return true;
    if (v.settings.loop && !v.one_shot && length > 0.0) {
        // The overshoot carries over: at 98 of 100 samples a step of 5 lands on 3. The remainder
        // also copes with a step longer than the whole clip.
        v.position = std::fmod(v.position, length);
        return true;
    }
    v.done = true;
    return false;
}

// Kept apart from Step because erasing inside the callers' loops would invalidate their iteration.
void AudioMixer::RemoveDone() {
    std::erase_if(m_voices, [](const Voice& v) { return v.done; });
}

// Reads only counts and rates, so a synthesised clip moves on here without its samples being made.
// A negative pitch is taken as 0 and holds the voice in place.
void AudioMixer::Advance(float seconds) {
    std::lock_guard lock(m_mutex);
    if (m_paused || seconds <= 0.0f)
        return;
    for (Voice& v : m_voices)
        if (!v.paused)
            Step(v, static_cast<double>(seconds) * v.clip->frequency() * std::max(v.settings.pitch, 0.0f));
    RemoveDone();
}

void AudioMixer::Mix(float* out, int frames, int channels, int rate) {
    // Cleared before the early return, so a paused mixer puts out silence, and because voices are
    // added on top of each other.
    std::fill(out, out + static_cast<size_t>(frames) * static_cast<size_t>(channels), 0.0f);
    std::lock_guard lock(m_mutex);
    if (m_paused || rate <= 0)
        return;
    for (Voice& v : m_voices) {
        // A synthesised clip still being made holds its voice at the start (never wait in here).
        if (v.paused || v.done || !v.clip->ready())
            continue;
        const std::vector<float>& data = v.clip->data();
        // Clip samples per output frame: a 22050 Hz clip on a 44100 Hz output at pitch 1 moves by
        // 0.5.
        const double step =
            static_cast<double>(v.clip->frequency()) / rate * std::max(v.settings.pitch, 0.0f);
        // A muted voice still advances, so it is at the right place when unmuted.
        const float gain = v.settings.mute ? 0.0f : v.settings.volume * m_master;
        for (int f = 0; f < frames; ++f) {
            size_t i = static_cast<size_t>(v.position);
            // Blends neighbouring samples: position 10.25 takes three quarters of sample 10 and
            // one quarter of sample 11.
            float frac = static_cast<float>(v.position - static_cast<double>(i));
            float a = data[i];
            // Past the last sample a loop blends into its first one, which avoids a jump at the
            // seam; other voices blend into silence.
            float b = i + 1 < data.size() ? data[i + 1] : (v.settings.loop && !v.one_shot ? data[0] : 0.0f);
            float s = (a + (b - a) * frac) * gain;
            for (int c = 0; c < channels; ++c)
                out[static_cast<size_t>(f) * static_cast<size_t>(channels) + static_cast<size_t>(c)] += s;
            // A voice that ends inside the block adds nothing to the remaining frames.
            if (!Step(v, step))
                break;
        }
    }
    RemoveDone();
    // Limited after summing, since voices can add up beyond the range: 0.8 and 0.8 give 1.6, cut
    // to 1.
    for (size_t i = 0; i < static_cast<size_t>(frames) * static_cast<size_t>(channels); ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
