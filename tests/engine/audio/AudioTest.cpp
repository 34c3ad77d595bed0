/*
 * Drives audio sources, clips and the mixer through their public calls and checks voice counts,
 * playback positions and sample values. The fixture tests run an engine with the null back end and
 * move time on in frames of 1/60 s, so sounds start and end with no device. The mixer is also
 * tested alone, by mixing into a plain buffer, and clips are tested as synthesised data or loaded
 * from a temporary WAV. Listener pause and time scale are static state, so tests that change them
 * must put them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"

namespace engine {
namespace {

class NullAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio = engine.AddSystem<AudioSystem>(AudioSystem::Backend::Null);
        source = engine.scene().CreateGameObject("Machine")->AddComponent<AudioSource>();
        coin = AudioClip::Tone("coin", 880.0f, 0.5f);
        chime = AudioClip::Sweep("chime", 400.0f, 1200.0f, 1.0f);
    }
    // The pause flag is static and outlives the fixture's engine. Left set by a test that ended
    // early, it would hold the sounds of the next one.
    void TearDown() override { AudioListener::set_pause(false); }
    // Rounds to whole frames: 0.25 s is 15 and 0.35 s is 21. A plain cast would lose a frame when
    // the product lands just under a whole number.
    void Seconds(double s) { engine.RunFrames(static_cast<int>(std::lround(s * 60.0)), 1.0 / 60.0); }

    Engine engine;
    AudioSystem* audio = nullptr;
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> coin, chime;
};

TEST_F(NullAudioTest, OneShotsOverlapAndEndAfterTheirLength) {
    EXPECT_FALSE(audio->hasDevice());
    source->PlayOneShot(coin);
    Seconds(0.25);
    // Starts at 0.25 s, so this coin ends at 0.75 s and the chime below at 1.25 s. The later
    // checks fall at 0.6, 1.1 and 1.6 s.
    source->PlayOneShot(coin, 0.5f);
    source->PlayOneShot(chime);
    EXPECT_EQ(audio->mixer().activeVoices(), 3);
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.35);  // the first coin (0.5 s) has ended
    EXPECT_EQ(audio->mixer().activeVoices(), 2);
    Seconds(0.5);  // the second coin too
    EXPECT_EQ(audio->mixer().activeVoices(), 1);
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.5);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio->mixer().activeVoices(), 0);
}

TEST_F(NullAudioTest, PlayRestartsAndStopEndsEverything) {
    source->clip = chime;
    source->Play();
    Seconds(0.5);
    // The tolerance is slightly more than one frame (about 0.017 s).
    EXPECT_NEAR(source->time(), 0.5f, 0.02f);
    source->Play();
    // Exact, because no frame has run since Play.
    EXPECT_EQ(source->time(), 0.0f);
    source->PlayOneShot(coin);
    // The restarted chime plus the coin. If Play stacked a voice instead of replacing its own,
    // this would be 3.
    EXPECT_EQ(audio->mixer().activeVoices(), 2);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio->mixer().activeVoices(), 0);
}

TEST_F(NullAudioTest, LoopPitchPauseAndTimeScale) {
    source->clip = coin;
    source->loop = true;
    source->Play();
    Seconds(2.0);
    EXPECT_TRUE(source->isPlaying());
    // The change must reach the voice already playing: it finishes its current pass, at most 0.5
    // s, and does not start another.
    source->loop = false;
    Seconds(0.6);
    EXPECT_FALSE(source->isPlaying());

    source->pitch = 2.0f;
    source->Play();
    Seconds(0.3);  // half a second of clip at double speed is over in a quarter second
    EXPECT_FALSE(source->isPlaying());

    source->pitch = 1.0f;
    source->Play();
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Twice the clip's length, so a position that kept moving while paused would leave nothing to
    // resume.
    Seconds(1.0);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());

    // Sound runs on real time: a stopped game clock does not hold it.
    Time::set_timeScale(0.0f);
    Seconds(0.6);
    EXPECT_FALSE(source->isPlaying());
    // The time scale is static too, and TearDown does not reset it.
    Time::set_timeScale(1.0f);
}

TEST_F(NullAudioTest, ListenerPauseHoldsEverySound) {
    source->PlayOneShot(coin);
    AudioListener::set_pause(true);
    Seconds(1.0);
    // A held voice still counts as active. It has used none of its 0.5 s, so it needs the 0.6 s
    // after the pause to end.
    EXPECT_EQ(audio->mixer().activeVoices(), 1);
    AudioListener::set_pause(false);
    Seconds(0.6);
    EXPECT_EQ(audio->mixer().activeVoices(), 0);
}

TEST_F(NullAudioTest, DisablingOrCloningASourceKeepsVoicesApart) {
    source->clip = chime;
    source->Play();
    // Cloned while the original plays, to show that the copy starts silent instead of sharing the
    // voice.
    GameObject* copy = engine.scene().Instantiate(source->gameObject());
    auto* other = copy->GetComponent<AudioSource>();
    EXPECT_FALSE(other->isPlaying());
    other->PlayOneShot(coin);
    // Ends the original's voices but not the copy's coin, so voices must be tracked per source.
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(other->isPlaying());
}

TEST_F(NullAudioTest, NothingHappensWithoutAnAudioSystemOrClip) {
    // No AudioSystem is added here, unlike in the fixture, so Play has a clip but nothing to play
    // it on.
    Engine bare;
    auto* lonely = bare.scene().CreateGameObject("Lonely")->AddComponent<AudioSource>();
    lonely->clip = coin;
    lonely->Play();
    lonely->PlayOneShot(nullptr);
    EXPECT_FALSE(lonely->isPlaying());
}

TEST(AudioMixerTest, MixesOverlappingVoicesAndClamps) {
    AudioMixer mixer;
    // One second of a constant level, which makes the mixed sums easy to predict.
    auto ones = AudioClip::Create("dc", std::vector<float>(100, 0.75f), 100);
    mixer.Start(1, ones, {1.0f, 1.0f, false, false}, true);
    mixer.Start(1, ones, {0.5f, 1.0f, false, true}, true);  // muted
    std::vector<float> out(20);
    mixer.Mix(out.data(), 10, 2, 100);
    // The first two floats are the two channels of frame 0. The muted voice adds nothing to them.
    EXPECT_FLOAT_EQ(out[0], 0.75f);
    EXPECT_FLOAT_EQ(out[1], 0.75f);
    mixer.Start(1, ones, {1.0f, 1.0f, false, false}, true);
    mixer.Mix(out.data(), 10, 2, 100);
    EXPECT_FLOAT_EQ(out[4], 1.0f);  // 1.5 clamped
    // The muted voice is counted as well: it advances and ends like the others.
    EXPECT_EQ(mixer.activeVoices(), 3);
    // The first two voices have 80 samples left and the third has 90, so 200 frames run past the
    // end of them all.
    std::vector<float> rest(200 * 2);
    mixer.Mix(rest.data(), 200, 2, 100);
    EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST(AudioClipTest, SynthesisedClipsHaveTheirLengthAndStayInRange) {
    for (auto clip : {AudioClip::Tone("t", 440, 0.2f, 0.8f, AudioClip::Waveform::Square),
                      AudioClip::Noise("n", 0.3f, 0.6f), AudioClip::Sweep("s", 200, 800, 0.4f)}) {
        ASSERT_NE(clip, nullptr);
        // The shortest clip is 0.2 s; the margin allows for rounding to whole samples.
        EXPECT_GT(clip->length(), 0.19f);
        float peak = 0.0f;
        for (float s : clip->data())
            peak = std::max(peak, std::fabs(s));
        EXPECT_LE(peak, 0.8f + 1e-5f) << clip->name();
        EXPECT_GT(peak, 0.1f) << clip->name();
        // Holds even for the square wave, which would otherwise jump straight to its full level
        // and click.
        EXPECT_EQ(clip->data().front(), 0.0f) << "starts at silence";
    }
}

TEST(AudioClipTest, LoadsAWavAndRefusesAMissingOne) {
    auto path = std::filesystem::temp_directory_path() / "coinpusher_audio_test.wav";
    {
        // 16-bit mono PCM, 8000 Hz, 800 samples of a square wave.
        std::ofstream f(path, std::ios::binary);
        // Both helpers write host byte order, so they rely on a little-endian machine to match the
        // WAV layout.
        auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        const uint32_t n = 800;
        f.write("RIFF", 4);
        // Counts the bytes after this field: 36 of headers plus 1600 of samples, 1636 in all.
        u32(36 + n * 2);
        f.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(1);
        u32(8000);
        // Bytes per second: 8000 samples of 2 bytes. The next two fields, 2 bytes per frame and 16
        // bits per sample, must agree with it.
        u32(16000);
        u16(2);
        u16(16);
        f.write("data", 4);
        u32(n * 2);
        for (uint32_t i = 0; i < n; ++i)
            u16(static_cast<uint16_t>((i / 10) % 2 ? 16384 : -16384));
    }
    // The stream has gone out of scope by now, so its buffered data is in the file.
    auto clip = AudioClip::LoadWav(path.string());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "coinpusher_audio_test");
    EXPECT_EQ(clip->frequency(), 8000);
    EXPECT_EQ(clip->samples(), 800);
    // Sample 5 is in the first run of ten, so it is -16384, which scales by 32768 to -0.5; fabs
    // drops the sign.
    EXPECT_NEAR(std::fabs(clip->data()[5]), 0.5f, 1e-3f);
    LogCapture log;
    EXPECT_EQ(AudioClip::LoadWav("/nonexistent/none.wav"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "none.wav"), 1);
}

TEST(AudioSystemTest, DummyDriverMeansTheNullBackEnd) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may change the storage that getenv points into. After that, `previous`
    // is tested for null but not read.
    std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    LogCapture log;
    AudioSystem audio(AudioSystem::Backend::Device);
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_EQ(log.Count(LogLevel::Info, "null back end"), 1);
    if (previous)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioSystemTest, DeviceBackEndOpensOrFallsBackWithoutCrashing) {
    Engine engine;
    auto* audio = engine.AddSystem<AudioSystem>(AudioSystem::Backend::Device);
    auto* source = engine.scene().CreateGameObject("S")->AddComponent<AudioSource>();
    source->PlayOneShot(AudioClip::Tone("t", 440, 0.05f, 0.1f));
    engine.RunFrames(3, 1.0 / 60.0);
    // Both outcomes pass, since a machine running the test may or may not have an output device.
    SUCCEED() << (audio->hasDevice() ? "device" : "null");
}

}  // namespace
}  // namespace engine
