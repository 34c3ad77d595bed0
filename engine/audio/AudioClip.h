#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A short mono sound held in memory as float samples in [-1, 1]. Made by synthesis at start-up or
/// loaded from a WAV file; shared (`shared_ptr`) by every source that plays it.
class AudioClip {
public:
    static constexpr int kDefaultFrequency = 44100;
    enum class Waveform { Sine, Square, Triangle, Saw };

    AudioClip(std::string name, std::vector<float> samples, int frequency = kDefaultFrequency);
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples,
                                             int frequency = kDefaultFrequency);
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
    int samples() const { return static_cast<int>(m_samples.size()); }
    int channels() const { return 1; }
    /// Seconds.
    float length() const;
    const std::vector<float>& data() const { return m_samples; }

private:
    std::string m_name;
    std::vector<float> m_samples;
    int m_frequency;
};

}  // namespace engine
