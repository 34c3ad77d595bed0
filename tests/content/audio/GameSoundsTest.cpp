/*
 * Checks how loud the game's sounds are relative to each other, using the peak sample of each clip
 * in decibels below full scale. The fixture starts the game before each test, so the clips and the
 * music source are read from the running game. One test gathers the interface and machine effects
 * in a single list and holds each to a narrow peak range. The other adds the music source's volume
 * to its clip's peak and compares the result with the button click.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/gui/GUIManager.h"
#include "content/audio/GameSounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "root/startup/AppMain.h"
#include "tests/support/GameHarness.h"

namespace {

// The largest absolute sample sets the level: a peak of 1.0 gives 0 dB and 0.5 gives about -6 dB.
float PeakDbfs(const engine::AudioClip& clip) {
    float peak = 0.0f;
    for (float s : clip.data())
        peak = std::max(peak, std::fabs(s));
    // The floor keeps log10 away from zero, so a silent or empty clip reads -180 dB instead of
    // minus infinity.
    return 20.0f * std::log10(std::max(peak, 1e-9f));
}

// The sounds as the running game holds them, wherever they were made.
class GameSoundLevels : public ::testing::Test {
protected:
    void SetUp() override { game.Start(); }
    GameHarness game;
};

TEST_F(GameSoundLevels, EveryGuiAndMachineEffectPeaksNearMinusSixDecibels) {
    std::vector<std::pair<const char*, GUIManager::Clip>> effects = {
        {"OpenChest", GUIManager::OpenChestClip()},
        {"ButtonClick", GUIManager::ButtonClick()},
        {"ButtonSkillClick", GUIManager::ButtonSkillClick()},
        {"Upgrade", GUIManager::UpgradeClip()},
        {"PurchaseSuccess", GUIManager::PurchaseSuccessClip()},
        {"LevelUp", GUIManager::LevelUpClip()},
        {"OutOfCoin", GUIManager::OutOfCoinClip()},
        {"SpinWheel", GUIManager::SpinWheelClip()},
        {"BonusQuest", GUIManager::BonusQuestClip()},
        {"SmashEgg", GUIManager::SmashEggClip()},
        {"SpecialCollect", GUIManager::SpecialCollectClip()},
    };
    const content::GameSounds::MachineClips& machine = content::GameSounds::MachineSounds();
    for (const auto& [name, clip] : std::vector<std::pair<const char*, GUIManager::Clip>>{
             {"CoinCollect", machine.coinCollect},
             {"SpecialCoinCollect", machine.specialCoinCollect},
             {"PrizeCollect", machine.prizeCollect},
             {"BadgeCollect", machine.badgeCollect},
             {"ItemLost", machine.itemLost},
             {"CoinGutter", machine.coinGutter},
             {"CoinLanding", machine.coinLanding},
             {"GiantCoinImpact", machine.giantCoinImpact},
             {"SpecialCoinAppear", machine.specialCoinAppear},
             {"LevelUpReward", machine.levelUpReward},
             {"RaiseWall", machine.raiseWall},
             {"IndicatorComplete", machine.indicatorComplete}})
        effects.emplace_back(name, clip);
    for (const auto& [name, clip] : effects) {
        // Stops the test at the first null clip, because the next line dereferences it.
        ASSERT_TRUE(clip) << name;
        const float db = PeakDbfs(*clip);
        // The range of -7 to -5 dB means a peak sample between about 0.45 and 0.56.
        EXPECT_GE(db, -7.0f) << name << " is too quiet";
        EXPECT_LE(db, -5.0f) << name << " leaves too little head room";
    }
}

TEST_F(GameSoundLevels, TheMusicPlaysQuieterThanTheEffects) {
    const engine::AudioSource* music = AppMain::Instance()->BGMAudioClip.get();
    ASSERT_TRUE(music && music->clip);
    // What reaches the mixer: the clip's peak at the source's volume.
    const float music_db = PeakDbfs(*music->clip) + 20.0f * std::log10(music->volume);
    const float click_db = PeakDbfs(*GUIManager::ButtonClick());
    EXPECT_GE(music_db, -15.0f) << "the music must still be heard";
    // With the click at -6 dB, the music has to land between -15 and -10 dB.
    EXPECT_LE(music_db, click_db - 4.0f) << "the music must stay under the effects";
}

}  // namespace
