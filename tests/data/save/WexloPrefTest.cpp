/*
 * Checks how WexloPref stores its values, against an in-memory preference store and a clock moved
 * by hand. The fixture binds both before the singleton is first used and drops the singleton
 * around each test, so a test begins with empty preferences at the start of 2024. The tests act
 * through the instance and read the raw keys, or write raw keys first and see what the instance
 * makes of them.
 */
#include "data/save/WexloPref.h"

#include <gtest/gtest.h>

#include "engine/platform/DateTime.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

class WexloPrefTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::Bind(&prefs);
        engine::DateTime::SetClock(&clock);
        WexloPref::ResetInstance();
    }
    void TearDown() override {
        WexloPref::ResetInstance();
        engine::DateTime::SetClock(nullptr);
        engine::PlayerPrefs::Bind(nullptr);
    }
    engine::MemoryPreferences prefs;
    engine::ManualWallClock clock{engine::DateTime(2024, 1, 1, 0, 0, 0).Ticks()};
};

TEST_F(WexloPrefTest, TheFirstOpenStartsATwoDaySale) {
    WexloPref& pref = WexloPref::Instance();
    EXPECT_TRUE(pref.isFirstOpen);
    EXPECT_EQ(pref.GetTimeOnSaleLeft(), 172800);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("firstOpen", 1), 0);

    // Three days pass on a two-day sale: 172800 - 3 * 86400 = -86400, so the time left runs below
    // zero instead of stopping there. The reset makes the next Instance() read the stored keys
    // again.
    clock.AdvanceTicks(WexloPref::DAY * 3);
    WexloPref::ResetInstance();
    WexloPref& later = WexloPref::Instance();
    EXPECT_FALSE(later.isFirstOpen);
    EXPECT_EQ(later.GetTimeOnSaleLeft(), -86400);
}

TEST_F(WexloPrefTest, ValuesLiveUnderTheirOwnKeys) {
    WexloPref& pref = WexloPref::Instance();
    pref.AddCoins(5);
    pref.AddCoins(2);
    pref.SetOnSaleBuyCount(3);
    EXPECT_TRUE(pref.IsMusicOn());
    pref.set_IsMusicOn(false);
    pref.set_Score(11);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UserCoins", 0), 7);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("OnSaleBuyCount", 0), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MusicOn", 1), 0);
    EXPECT_FALSE(pref.IsMusicOn());
    EXPECT_TRUE(pref.IsSoundOn());
    EXPECT_EQ(pref.Score(), 11);
    engine::PlayerPrefs::SetInt("SoundOn", 2);
    EXPECT_FALSE(pref.IsSoundOn());  // only 1 reads as on
}

TEST_F(WexloPrefTest, AMissingSaleEndCountsAsOver) {
    engine::PlayerPrefs::SetInt("firstOpen", 0);
    // Text that does not parse gives a sale end of 0, long before the clock's 2024, so the time
    // left is negative.
    engine::PlayerPrefs::SetString("timeOnSale", "not a number");
    WexloPref& pref = WexloPref::Instance();
    EXPECT_EQ(pref.timeOnSale, 0);
    EXPECT_LT(pref.GetTimeOnSaleLeft(), 0);
}

}  // namespace
