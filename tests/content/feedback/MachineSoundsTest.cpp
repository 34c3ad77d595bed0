// The machine's synthesised sounds: each one is audible, ends within its length without a click, and
// stays inside full scale. Each is also written as a WAV beside the test binary for a person to hear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "content/audio/GameSounds.h"
#include "engine/audio/AudioClip.h"

namespace {

/// A 16-bit mono PCM WAV of the clip.
void WriteWav(const engine::AudioClip& clip, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t rate = static_cast<uint32_t>(clip.frequency());
    const uint32_t bytes = static_cast<uint32_t>(clip.data().size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float s : clip.data())
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
}

float Peak(const std::vector<float>& s, size_t from, size_t to) {
    float peak = 0.0f;
    for (size_t i = from; i < std::min(to, s.size()); ++i)
        peak = std::max(peak, std::fabs(s[i]));
    return peak;
}

TEST(MachineSounds, EachIsAudibleBoundedAndEndsInSilence) {
    const content::GameSounds::MachineClips& clips = content::GameSounds::MachineSounds();
    struct Case {
        const char* name;
        const engine::AudioClip* clip;
        float min_seconds, max_seconds;
    };
    const Case cases[] = {
        {"CoinCollect", clips.coinCollect.get(), 0.2f, 0.6f},
        {"SpecialCoinCollect", clips.specialCoinCollect.get(), 0.5f, 1.2f},
        {"PrizeCollect", clips.prizeCollect.get(), 0.8f, 2.0f},
        {"BadgeCollect", clips.badgeCollect.get(), 0.4f, 1.2f},
        {"ItemLost", clips.itemLost.get(), 0.4f, 1.2f},
        {"CoinGutter", clips.coinGutter.get(), 0.1f, 0.4f},
        {"CoinLanding", clips.coinLanding.get(), 0.05f, 0.25f},
        {"GiantCoinImpact", clips.giantCoinImpact.get(), 0.8f, 2.0f},
        {"SpecialCoinAppear", clips.specialCoinAppear.get(), 0.3f, 1.0f},
        {"LevelUpReward", clips.levelUpReward.get(), 0.8f, 1.6f},
        {"RaiseWall", clips.raiseWall.get(), 0.6f, 1.5f},
        {"IndicatorComplete", clips.indicatorComplete.get(), 0.5f, 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.clip, nullptr);
        EXPECT_EQ(c.clip->name(), c.name);
        EXPECT_GE(c.clip->length(), c.min_seconds);
        EXPECT_LE(c.clip->length(), c.max_seconds);
        const std::vector<float>& s = c.clip->data();
        const size_t ms = static_cast<size_t>(c.clip->frequency() / 1000);
        const float peak = Peak(s, 0, s.size());
        EXPECT_GT(peak, 0.2f) << "audible";
        EXPECT_LE(peak, 1.0f) << "inside full scale";
        // A voice cut off by the end of its buffer clicks; every voice has died away by then.
        EXPECT_LT(Peak(s, s.size() - 5 * ms, s.size()), 0.02f * peak) << "ends in silence";
        // And it sounds at once: the loudest part comes in its first quarter.
        EXPECT_GT(Peak(s, 0, s.size() / 4), 0.5f * peak);
        WriteWav(*c.clip, std::string("sound_") + c.name + ".wav");
    }
}

}  // namespace
