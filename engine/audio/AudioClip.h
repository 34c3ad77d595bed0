#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

/// A short mono sound held in memory as float samples in [-1, 1]. Made by synthesis or loaded from a
/// WAV file; shared (`shared_ptr`) by every source that plays it.
class AudioClip {
public:
    /// Makes the samples of a synthesised clip.
    using Synthesiser = std::function<std::vector<float>()>;
    static constexpr int kDefaultFrequency = 44100;
    enum class Waveform { Sine, Square, Triangle, Saw };

    AudioClip(std::string name, std::vector<float> samples, int frequency = kDefaultFrequency);
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples,
                                             int frequency = kDefaultFrequency);
    /// A clip of `sample_count` samples that `synthesise` makes the first time they are read (`data`),
    /// on any thread: its length is known at once, so sources time it without the samples, and a run
    /// without a sound device never makes them. A device's audio system makes them in the background
    /// (`SynthesisePending`). `synthesise` must not touch shared state; its result is cut or padded to
    /// the count.
    static std::shared_ptr<AudioClip> Synthesised(std::string name, int sample_count, Synthesiser synthesise,
                                                  int frequency = kDefaultFrequency);
    /// Makes the samples of every synthesised clip nobody has read yet (clips already gone are skipped).
    static void SynthesisePending();
    /// Whether synthesised clips wait for their samples (`SynthesisePending` has work).
    static bool AnyPending();

    /// A tone with short attack and release ramps (no clicks).
    static std::shared_ptr<AudioClip> Tone(std::string name, float hz, float seconds, float volume = 0.5f,
                                           Waveform waveform = Waveform::Sine);
    /// White noise fading out exponentially over its length (`decay` 0: flat).
    static std::shared_ptr<AudioClip> Noise(std::string name, float seconds, float volume = 0.5f,
                                            float decay = 4.0f, unsigned seed = 1);
    /// A tone gliding from one pitch to another.
    static std::shared_ptr<AudioClip> Sweep(std::string name, float from_hz, float to_hz, float seconds,
                                            float volume = 0.5f, Waveform waveform = Waveform::Sine);
    /// Loads a WAV file (any format SDL reads), mixed down to mono float; null (logged) on failure.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);

    const std::string& name() const { return m_name; }
    int frequency() const { return m_frequency; }
    int samples() const { return m_count; }
    int channels() const { return 1; }
    /// Seconds.
    float length() const;
    /// The samples; a synthesised clip makes them here on first use (other readers wait for them).
    const std::vector<float>& data() const;
    /// Whether the samples exist (a synthesised clip nobody has read yet: false). Never waits.
    bool ready() const { return m_ready.load(std::memory_order_acquire); }

private:
    void Synthesise() const;

    std::string m_name;
    mutable std::vector<float> m_samples;
    int m_count = 0;
    int m_frequency;
    mutable Synthesiser m_synthesise;
    mutable std::once_flag m_once;
    mutable std::atomic<bool> m_ready{true};
};

}  // namespace engine
