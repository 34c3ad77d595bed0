#include "content/audio/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/gui/GUIManager.h"
#include "engine/audio/AudioClip.h"

namespace content {
namespace {

constexpr int kRate = engine::AudioClip::kDefaultFrequency;
constexpr float kTwoPi = 6.28318530718f;

/// The level a finished clip is brought to: the loudest sample's size (full scale 1).
enum class Level {
    Effect,  // GUI and machine sounds: -6 dBFS, head room for a few to overlap
    Music,   // the background music: -12 dBFS, under the effects it accompanies for hours
};

float PeakOf(Level level) {
    return level == Level::Music ? GameSounds::kMusicPeak : GameSounds::kEffectPeak;
}

/// A mono buffer the voices below are mixed into.
class Buffer {
public:
    explicit Buffer(float seconds) : m_samples(SamplesFor(seconds), 0.0f) {}

    /// A struck bell: a few inharmonic partials dying away exponentially, with a 2 ms attack.
    void Bell(float start, float hz, float seconds, float volume) {
        static constexpr float kPartials[][2] = {{1.0f, 1.0f}, {2.01f, 0.45f}, {3.02f, 0.2f}, {4.17f, 0.08f}};
        for (const auto& partial : kPartials)
            Sine(start, hz * partial[0], seconds / partial[0], volume * partial[1], 0.002f);
    }
    /// A plain sine with an attack and an exponential decay over `seconds`.
    void Sine(float start, float hz, float seconds, float volume, float attack) {
        const size_t first = Index(start);
        const size_t count =
            std::min(Index(seconds * 2.0f), m_samples.size() - std::min(first, m_samples.size()));
        for (size_t i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / kRate;
            const float envelope = std::min(1.0f, t / attack) * std::exp(-4.0f * t / seconds);
            m_samples[first + i] += volume * envelope * std::sin(kTwoPi * hz * t);
        }
    }
    /// A click: a very short burst of a high sine.
    void Tick(float start, float hz, float volume) { Sine(start, hz, 0.012f, volume, 0.0005f); }
    /// A pitch glide with a smooth rise and fall of loudness.
    void Glide(float start, float from_hz, float to_hz, float seconds, float volume) {
        const size_t first = Index(start);
        const size_t count = std::min(Index(seconds), m_samples.size() - std::min(first, m_samples.size()));
        float phase = 0.0f;
        for (size_t i = 0; i < count; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(std::max<size_t>(1, count));
            const float hz = from_hz * std::pow(to_hz / from_hz, u);
            phase += kTwoPi * hz / kRate;
            m_samples[first + i] += volume * std::sin(kTwoPi * 0.5f * u) * std::sin(phase);
        }
    }
    /// A dull knock: a low sine falling in pitch, and a breath of noise.
    void Thump(float start, float volume) {
        Glide(start, 180.0f, 60.0f, 0.18f, volume);
        uint32_t seed = 12345u;
        const size_t first = Index(start);
        const size_t count = std::min(Index(0.12f), m_samples.size() - std::min(first, m_samples.size()));
        for (size_t i = 0; i < count; ++i) {
            seed = seed * 1664525u + 1013904223u;
            const float noise = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
            const float t = static_cast<float>(i) / kRate;
            m_samples[first + i] += 0.4f * volume * noise * std::exp(-30.0f * t);
        }
    }
    /// The finished samples, scaled so that the loudest sits at the level's peak: the voices are
    /// written at any loudness, and every clip of one level plays equally loud.
    std::vector<float> Finish(Level level = Level::Effect) {
        float peak = 0.0f;
        for (float s : m_samples)
            peak = std::max(peak, std::fabs(s));
        if (peak > 0.0f) {
            const float gain = PeakOf(level) / peak;
            for (float& s : m_samples)
                s *= gain;
        }
        return std::move(m_samples);
    }
    static size_t SamplesFor(float seconds) { return static_cast<size_t>(seconds * kRate); }
    std::vector<float>& samples() { return m_samples; }

private:
    static size_t Index(float seconds) { return static_cast<size_t>(std::max(0.0f, seconds) * kRate); }
    std::vector<float> m_samples;
};

/// A clip of `seconds` whose voices `fill` writes into its buffer when it is first played (a run
/// without a sound device never synthesises it; with one, the audio system does it in the background).
template <class Fill>
std::shared_ptr<engine::AudioClip> Lazy(const std::string& name, float seconds, Fill fill,
                                        Level level = Level::Effect) {
    return engine::AudioClip::Synthesised(
        name, static_cast<int>(Buffer::SamplesFor(seconds)),
        [seconds, fill, level] {
            Buffer b(seconds);
            fill(b);
            return b.Finish(level);
        },
        kRate);
}

// Equal-tempered pitch of a MIDI note number (69 = A 440).
float Note(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

std::shared_ptr<engine::AudioClip> Arpeggio(const std::string& name, std::initializer_list<int> notes,
                                            float step, float ring, float volume) {
    return Lazy(name, step * static_cast<float>(notes.size()) + ring,
                [notes = std::vector<int>(notes), step, ring, volume](Buffer& b) {
                    float t = 0.0f;
                    for (int note : notes) {
                        b.Bell(t, Note(note), ring, volume);
                        t += step;
                    }
                });
}

}  // namespace

void GameSounds::AssignGuiClips(GUIManager& gui) {
    gui.buttonClick = Lazy("ButtonClick", 0.06f, [](Buffer& b) { b.Tick(0.0f, 2200.0f, 0.6f); });
    gui.buttonSkillClick = Lazy("ButtonSkillClick", 0.12f, [](Buffer& b) {
        b.Tick(0.0f, 1800.0f, 0.6f);
        b.Tick(0.05f, 2700.0f, 0.6f);
    });
    gui.openChestClip = Arpeggio("OpenChest", {72, 76, 79, 84, 88}, 0.07f, 0.9f, 0.35f);
    gui.upgradeClip = Lazy("Upgrade", 0.5f, [](Buffer& b) { b.Glide(0.0f, 400.0f, 1600.0f, 0.45f, 0.5f); });
    gui.purchaseSuccessClip = Lazy("PurchaseSuccess", 1.4f, [](Buffer& b) {
        for (int note : {72, 76, 79})
            b.Bell(0.0f, Note(note), 1.2f, 0.3f);
        b.Bell(0.12f, Note(84), 1.2f, 0.3f);
    });
    gui.levelUpClip = Arpeggio("LevelUp", {67, 72, 76, 79, 84}, 0.11f, 1.4f, 0.4f);
    gui.outOfCoinClip = Lazy("OutOfCoin", 0.7f, [](Buffer& b) {
        b.Bell(0.0f, Note(64), 0.5f, 0.35f);
        b.Bell(0.18f, Note(60), 0.6f, 0.35f);
        b.Thump(0.18f, 0.3f);
    });
    gui.spinWheelClip = Lazy("SpinWheel", 1.2f, [](Buffer& b) {
        // Ticks that slow down, like a wheel running out.
        float t = 0.0f, gap = 0.04f;
        while (t < 1.1f) {
            b.Tick(t, 2500.0f, 0.5f);
            t += gap;
            gap *= 1.12f;
        }
    });
    gui.bonusQuestClip = Arpeggio("BonusQuest", {79, 84}, 0.12f, 0.8f, 0.4f);
    gui.smashEggClip = Lazy("SmashEgg", 0.5f, [](Buffer& b) {
        b.Thump(0.0f, 0.8f);
        b.Bell(0.03f, Note(91), 0.25f, 0.15f);
    });
    gui.specialCollectClip = Arpeggio("SpecialCollect", {84, 88, 91, 96, 100, 103}, 0.045f, 0.8f, 0.3f);
}

std::shared_ptr<engine::AudioClip> GameSounds::BackgroundMusic() {
    // Four bars of four beats at 120 beats a minute: I - vi - IV - V in C, an eighth-note arpeggio over
    // a soft sustained root. Every voice dies away inside its bar, so the loop joins without a seam.
    constexpr float kBeat = 0.5f;
    constexpr float kBar = 4.0f * kBeat;
    return Lazy(
        "BackgroundMusic", 4.0f * kBar,
        [](Buffer& b) {
            const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
            for (int bar = 0; bar < 4; ++bar) {
                const float start = static_cast<float>(bar) * kBar;
                b.Sine(start, Note(chords[bar][0] - 12), kBar * 0.45f, 0.16f, 0.25f);
                for (int step = 0; step < 8; ++step) {
                    const int note = chords[bar][step % 3] + (step >= 6 ? 12 : 0);
                    b.Bell(start + static_cast<float>(step) * kBeat * 0.5f, Note(note + 12), 0.35f, 0.09f);
                }
            }
            // Fade the last few milliseconds so no voice is cut off at the loop point.
            std::vector<float>& s = b.samples();
            const size_t fade = std::min<size_t>(s.size(), 441);
            for (size_t i = 0; i < fade; ++i)
                s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
        },
        Level::Music);
}

// ---- the machine's sounds ----

namespace {

constexpr float kAttack = 0.002f;

/// White noise through a one-pole low-pass at `cutoff_hz`, dying away at `decay` per second.
void Noise(Buffer& b, float start, float seconds, float volume, float decay, float cutoff_hz, uint32_t seed) {
    std::vector<float>& s = b.samples();
    const size_t first = std::min(static_cast<size_t>(std::max(0.0f, start) * kRate), s.size());
    const size_t count = std::min(static_cast<size_t>(seconds * kRate), s.size() - first);
    const float alpha = 1.0f - std::exp(-kTwoPi * cutoff_hz / kRate);
    float low = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const float white = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
        low += alpha * (white - low);
        const float t = static_cast<float>(i) / kRate;
        s[first + i] += volume * std::min(1.0f, t / kAttack) * std::exp(-decay * t) * low;
    }
}

/// Struck metal: the partials of a free bar, the higher ones dying sooner.
void Clink(Buffer& b, float start, float hz, float seconds, float volume) {
    static constexpr float kPartials[][2] = {{1.0f, 1.0f}, {2.76f, 0.5f}, {5.4f, 0.25f}, {8.93f, 0.12f}};
    for (const auto& partial : kPartials)
        b.Sine(start, hz * partial[0], seconds / partial[0], volume * partial[1], 0.0005f);
}

/// A tone that is struck (a fast attack) and sinks in pitch while it dies away.
void Drop(Buffer& b, float start, float from_hz, float to_hz, float seconds, float volume) {
    std::vector<float>& s = b.samples();
    const size_t first = std::min(static_cast<size_t>(std::max(0.0f, start) * kRate), s.size());
    const size_t count = std::min(static_cast<size_t>(seconds * kRate), s.size() - first);
    float phase = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float u = t / seconds;
        phase += kTwoPi * from_hz * std::pow(to_hz / from_hz, u) / kRate;
        const float envelope = std::min(1.0f, t / 0.003f) * std::exp(-3.5f * u) * (1.0f - u);
        s[first + i] += volume * envelope * std::sin(phase);
    }
}

/// A small motor: a buzzy tone rising in pitch, beating at `flutter_hz`, faded in and out.
void Motor(Buffer& b, float start, float from_hz, float to_hz, float seconds, float volume,
           float flutter_hz) {
    std::vector<float>& s = b.samples();
    const size_t first = std::min(static_cast<size_t>(std::max(0.0f, start) * kRate), s.size());
    const size_t count = std::min(static_cast<size_t>(seconds * kRate), s.size() - first);
    float phase = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float u = t / seconds;
        phase += kTwoPi * from_hz * std::pow(to_hz / from_hz, u) / kRate;
        const float tone = std::sin(phase) + 0.5f * std::sin(2.0f * phase) + 0.25f * std::sin(3.0f * phase);
        const float flutter = 0.75f + 0.25f * std::sin(kTwoPi * flutter_hz * t);
        const float ends = std::min({1.0f, u / 0.1f, (1.0f - u) / 0.15f});
        s[first + i] += volume * ends * flutter * tone;
    }
}

GameSounds::MachineClips MakeMachineClips() {
    GameSounds::MachineClips clips;
    clips.coinCollect = Lazy("CoinCollect", 0.45f, [](Buffer& b) {
        Clink(b, 0.0f, 2600.0f, 0.18f, 0.35f);
        b.Bell(0.03f, Note(88), 0.3f, 0.3f);
        b.Bell(0.08f, Note(95), 0.35f, 0.3f);
    });
    clips.specialCoinCollect = Lazy("SpecialCoinCollect", 1.0f, [](Buffer& b) {
        Clink(b, 0.0f, 3000.0f, 0.2f, 0.3f);
        float t = 0.0f;
        for (int note : {79, 83, 86, 91, 95, 98}) {
            b.Bell(t, Note(note), 0.55f, 0.22f);
            t += 0.05f;
        }
        Noise(b, 0.05f, 0.6f, 0.05f, 6.0f, 9000.0f, 7u);
    });
    clips.prizeCollect = Lazy("PrizeCollect", 1.5f, [](Buffer& b) {
        for (int note : {72, 76, 79})
            b.Bell(0.0f, Note(note), 1.1f, 0.25f);
        b.Bell(0.1f, Note(84), 1.1f, 0.25f);
        b.Bell(0.25f, Note(91), 1.0f, 0.2f);
    });
    clips.badgeCollect = Lazy("BadgeCollect", 0.8f, [](Buffer& b) {
        b.Tick(0.0f, 1500.0f, 0.6f);
        b.Thump(0.0f, 0.25f);
        b.Bell(0.06f, Note(81), 0.5f, 0.3f);
        b.Bell(0.16f, Note(88), 0.55f, 0.3f);
    });
    clips.itemLost = Lazy("ItemLost", 0.8f, [](Buffer& b) {
        Drop(b, 0.0f, 520.0f, 140.0f, 0.55f, 0.45f);
        Drop(b, 0.0f, 780.0f, 210.0f, 0.5f, 0.12f);
        b.Thump(0.45f, 0.5f);
    });
    clips.coinGutter = Lazy("CoinGutter", 0.28f, [](Buffer& b) {
        b.Thump(0.0f, 0.6f);
        Clink(b, 0.0f, 700.0f, 0.07f, 0.12f);
    });
    clips.coinLanding = Lazy("CoinLanding", 0.14f, [](Buffer& b) {
        Clink(b, 0.0f, 3100.0f, 0.07f, 0.4f);
        Noise(b, 0.0f, 0.04f, 0.15f, 110.0f, 6000.0f, 11u);
    });
    clips.giantCoinImpact = Lazy("GiantCoinImpact", 1.5f, [](Buffer& b) {
        Drop(b, 0.0f, 120.0f, 34.0f, 1.2f, 0.9f);
        Noise(b, 0.0f, 0.7f, 0.7f, 7.0f, 380.0f, 23u);
        Noise(b, 0.0f, 0.08f, 0.25f, 40.0f, 5000.0f, 29u);
        Clink(b, 0.0f, 430.0f, 1.0f, 0.25f);
    });
    clips.specialCoinAppear = Lazy("SpecialCoinAppear", 0.7f, [](Buffer& b) {
        float t = 0.0f;
        for (int note : {96, 100, 103}) {
            b.Bell(t, Note(note), 0.35f, 0.22f);
            t += 0.06f;
        }
        Noise(b, 0.0f, 0.35f, 0.04f, 8.0f, 9500.0f, 31u);
    });
    clips.levelUpReward = Lazy("LevelUpReward", 1.3f, [](Buffer& b) {
        b.Glide(0.0f, 300.0f, 1400.0f, 0.5f, 0.3f);
        Noise(b, 0.0f, 0.5f, 0.08f, 2.0f, 2500.0f, 37u);
        float t = 0.35f;
        for (int note : {84, 91, 96}) {
            b.Bell(t, Note(note), 0.7f, 0.25f);
            t += 0.07f;
        }
    });
    clips.raiseWall = Lazy("RaiseWall", 1.1f, [](Buffer& b) {
        b.Tick(0.0f, 900.0f, 0.4f);
        Motor(b, 0.02f, 110.0f, 230.0f, 0.9f, 0.25f, 17.0f);
        b.Thump(0.9f, 0.35f);
    });
    clips.indicatorComplete = Lazy("IndicatorComplete", 1.0f, [](Buffer& b) {
        for (float t : {0.0f, 0.12f, 0.24f})
            b.Bell(t, Note(88), 0.3f, 0.3f);
        b.Bell(0.36f, Note(93), 0.6f, 0.3f);
    });
    return clips;
}

}  // namespace

const GameSounds::MachineClips& GameSounds::MachineSounds() {
    static const MachineClips clips = MakeMachineClips();
    return clips;
}

}  // namespace content
