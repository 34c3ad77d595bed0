/*
 * Checks the path from device facts to a quality grade, and from that grade to the engine's
 * quality settings. GlobalDefine and DeviceInfo are two separate graders: their pure functions are
 * checked with tables of facts, and their cached, static state is checked through fixtures that
 * reset it around each test. The remaining tests cover what a quality level includes, how software
 * renderers are recognised, and the counters that run while a switch is on. The static state is
 * shared by the whole process, so a new test that changes it needs the same resets.
 */
#include <gtest/gtest.h>

#include "app/device/DeviceInfo.h"
#include "app/device/GlobalDefine.h"
#include "app/device/PerformanceTracker.h"
#include "engine/core/Core.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Screen.h"
#include "root/startup/AppMain.h"

namespace {

using Performance = DeviceInfo::Performance;

// One table row: the facts given to GradeDevice and the grade expected back. The rows rely on this
// field order, since they are filled in by position.
struct GradeCase {
    const char* name;
    GlobalDefine::DeviceFacts facts;
    bool small_screen;
    bool good_phone;
    int phone_level;
    int quality_grade;
    int shader_lod;
};

class GlobalDefineGrading : public ::testing::TestWithParam<GradeCase> {};

// Grading here is a pure call on the facts, so the rows need no screen, engine or reset. For
// example, 1080x1920 with 400 memory and API level 20 gives level 5, grade 2 and LOD 301, while
// lowering memory to 300 gives level 3 and grade 1.
TEST_P(GlobalDefineGrading, GradesTheDeviceFacts) {
    const GradeCase& c = GetParam();
    const GlobalDefine::Grade g = GlobalDefine::GradeDevice(c.facts);
    EXPECT_EQ(g.very_small_screen, c.small_screen);
    EXPECT_EQ(g.good_phone, c.good_phone);
    EXPECT_EQ(g.phone_level, c.phone_level);
    EXPECT_EQ(g.quality_grade, c.quality_grade);
    EXPECT_EQ(g.shader_lod, c.shader_lod);
    // The low-end flag has no column of its own. It is expected exactly when the shader LOD is
    // 201, so a row with 301 also demands that the flag is off.
    EXPECT_EQ(g.low_end_render, c.shader_lod == 201);
}

// Facts: width, height, portrait, model, memory, API level.
INSTANTIATE_TEST_SUITE_P(
    Devices, GlobalDefineGrading,
    ::testing::Values(
        GradeCase{"NoHostFullHd", {1080, 1920, true, "", 400, 20}, false, true, 5, 2, 301},
        GradeCase{"NoHost720Wide", {720, 1280, true, "", 400, 20}, false, true, 3, 1, 301},
        GradeCase{"SmallPortrait", {240, 320, true, "", 400, 20}, true, false, 1, 0, 201},
        GradeCase{"SameSizeLandscapeBuild", {240, 320, false, "", 400, 20}, false, true, 3, 1, 301},
        GradeCase{"SmallLandscape", {320, 240, false, "", 400, 20}, true, false, 1, 0, 201},
        GradeCase{"WeakModelNewApi", {1080, 1920, true, "GT-P3110", 4000, 23}, false, false, 4, 2, 301},
        GradeCase{"WeakModelOldApi", {1080, 1920, true, "MT25i", 4000, 20}, false, false, 2, 0, 201},
        GradeCase{
            "ModelNameMustMatchExactly", {1080, 1920, true, "GT-P3110 ", 400, 20}, false, true, 5, 2, 301},
        GradeCase{"OldApiCapsAtTwo", {1080, 1920, true, "", 400, 9}, false, true, 2, 0, 201},
        GradeCase{"SmallScreenNewApiLiftedToFour", {240, 320, true, "", 400, 23}, true, false, 4, 2, 301},
        GradeCase{"LittleMemory", {1080, 1920, true, "", 149, 20}, false, true, 2, 0, 201},
        GradeCase{"MemoryBelow301", {1080, 1920, true, "", 300, 20}, false, true, 3, 1, 301},
        GradeCase{"Memory301", {1080, 1920, true, "", 301, 20}, false, true, 5, 2, 301}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GlobalDefineGrading, ScreenScaleIsAgainst800By480) {
    const GlobalDefine::Grade g = GlobalDefine::GradeDevice({1080, 1920, true, "", 400, 20});
    EXPECT_FLOAT_EQ(g.screen_scale.x, 1080.0f / 800.0f);
    EXPECT_FLOAT_EQ(g.screen_scale.y, 4.0f);
}

// For tests that go through the static state of GlobalDefine. A grade left over from another test
// would be reused instead of computed, so the state is cleared both before and after.
class GlobalDefineInit : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalDefine::ResetStatics();
        engine::QualitySettings::ResetToDefaults();
    }
    void TearDown() override {
        GlobalDefine::ResetStatics();
        engine::QualitySettings::ResetToDefaults();
        // The two resets do not bring back the screen size these tests change, so it is set again
        // here for tests that run later in the same process.
        engine::Screen::SetSize(540, 960);
    }
};

// The query has to come before the static fields are read, because it is the query that triggers
// the grading. A portrait 240x320 screen counts as very small, which gives level 1 and grade 0,
// and that grade is then pushed into the engine as LOD 201 with antialiasing and pixel lights at
// 0.
TEST_F(GlobalDefineInit, FirstQueryGradesWithoutAHostAndAppliesTheLimits) {
    engine::Screen::SetSize(240, 320);
    engine::LogCapture log;
    EXPECT_TRUE(GlobalDefine::IsGalaxyY());
    EXPECT_TRUE(GlobalDefine::isInit);
    EXPECT_EQ(GlobalDefine::phoneLevel, 1);
    EXPECT_EQ(GlobalDefine::GetQualityGrade(), 0);
    EXPECT_FALSE(GlobalDefine::IsGoodPhone());
    EXPECT_EQ(engine::QualitySettings::globalMaximumShaderLOD(), 201);
    EXPECT_EQ(engine::QualitySettings::antiAliasing(), 0);
    EXPECT_EQ(engine::QualitySettings::pixelLightCount(), 0);
}

TEST_F(GlobalDefineInit, GradesOnceUnlessForced) {
    engine::Screen::SetSize(1080, 1920);
    // A non-zero count is set before the first query, so a grade that cleared the lights would
    // show up below.
    engine::QualitySettings::set_pixelLightCount(4);
    EXPECT_EQ(GlobalDefine::GetQualityGrade(), 2);
    EXPECT_EQ(GlobalDefine::phoneLevel, 5);
    EXPECT_EQ(engine::QualitySettings::globalMaximumShaderLOD(), 301);
    EXPECT_EQ(engine::QualitySettings::pixelLightCount(), 4);  // only a low grade turns lights off

    // The grade is already cached, so the new size must change neither the grade nor the scale
    // until a forced init.
    engine::Screen::SetSize(720, 1280);
    EXPECT_EQ(GlobalDefine::GetQualityGrade(), 2);
    EXPECT_FLOAT_EQ(GlobalDefine::GetScreenScale().x, 1080.0f / 800.0f);
    // Forcing grades again from the current 720x1280 screen: the grade falls from 2 to 1 and the x
    // scale becomes 720 / 800 = 0.9.
    GlobalDefine::init(true);
    EXPECT_EQ(GlobalDefine::GetQualityGrade(), 1);
    EXPECT_FLOAT_EQ(GlobalDefine::GetScreenScale().x, 0.9f);
}

TEST_F(GlobalDefineInit, EffectKindsFollowTheGrade) {
    struct Case {
        int grade;
        bool enabled[7];  // types 0..6
    };
    // Raising the grade adds kinds and removes none: grade 0 has type 2, grade 1 adds 1, 3 and 5,
    // and grade 2 adds 4. Types 0 and 6 stay off at all three grades.
    const Case cases[] = {
        {0, {false, false, true, false, false, false, false}},
        {1, {false, true, true, true, false, true, false}},
        {2, {false, true, true, true, true, true, false}},
    };
    // Grading is done up front, so that grading on first use cannot overwrite the QualityGrade the
    // loop sets by hand.
    GlobalDefine::init(false);
    for (const Case& c : cases) {
        GlobalDefine::QualityGrade = c.grade;
        for (int type = 0; type < 7; ++type)
            EXPECT_EQ(GlobalDefine::GetEffectEnable(type), c.enabled[type])
                << "grade " << c.grade << " type " << type;
    }
}

TEST(DeviceInfoTest, DetectsTheGradeFromDeviceFacts) {
    struct Case {
        int vram, memory, cpus;
        bool software;
        Performance expected;
    };
    // The weakest fact decides. With 512 video memory and 8 processors, memory of 500, 1024, 2999
    // and 3000 gives SuperLow, Low, Medium and High. From a High machine, cutting the processors
    // to 3 gives Low, and cutting video memory to 150 gives SuperLow.
    const Case cases[] = {
        {512, 2048, 8, false, Performance::Medium},
        {512, 4096, 8, false, Performance::High},
        {512, 4096, 3, false, Performance::Low},
        {150, 4096, 8, false, Performance::SuperLow},
        {512, 500, 8, false, Performance::SuperLow},
        {512, 1024, 8, false, Performance::Low},
        {512, 2999, 8, false, Performance::Medium},
        {512, 3000, 4, false, Performance::High},
        // A software rasteriser grades low on any machine, and no higher than its memory allows.
        {512, 65536, 16, true, Performance::Low},
        {512, 2048, 8, true, Performance::Low},
        {150, 65536, 16, true, Performance::SuperLow},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceInfo::DetectPerformanceLevel(c.vram, c.memory, c.cpus, c.software), c.expected)
            << c.vram << " / " << c.memory << " / " << c.cpus << " / " << c.software;
}

TEST(DeviceInfoTest, RecognisesSoftwareRasterisersByTheirRendererName) {
    // The radeonsi row names LLVM although it is a hardware driver, so matching on that word alone
    // would wrongly grade such a machine as software rendered.
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"", false},
    };
    for (const auto& [renderer, software] : cases)
        EXPECT_EQ(engine::SystemInfo::IsSoftwareRenderer(renderer), software) << renderer;
}

// A level's index in names() is also the argument of ContentOf. Going down, Fantastic and
// Beautiful include everything, Good drops normal maps, Fast also drops highlights and costly
// effects, and Fastest drops reflections and rims too.
TEST(QualityLevelsTest, EachLevelDownLeavesOutTheNextCostliestPart) {
    using Content = engine::QualitySettings::Content;
    struct Case {
        const char* level;
        bool normal_maps, highlights, reflections, rims, effects;
    };
    const Case cases[] = {
        {"Fastest", false, false, false, false, false}, {"Fast", false, false, true, true, false},
        {"Good", false, true, true, true, true},        {"Beautiful", true, true, true, true, true},
        {"Fantastic", true, true, true, true, true},
    };
    const auto& names = engine::QualitySettings::names();
    // This must stop the test on a mismatch, because the loop uses the index of a name to read the
    // table and a longer list would run past its end.
    ASSERT_EQ(names.size(), std::size(cases));
    for (size_t i = 0; i < names.size(); ++i) {
        const Case& c = cases[i];
        ASSERT_EQ(names[i], c.level);
        const Content got = engine::QualitySettings::ContentOf(static_cast<int>(i));
        EXPECT_EQ(got.normalMaps, c.normal_maps) << c.level;
        EXPECT_EQ(got.highlights, c.highlights) << c.level;
        EXPECT_EQ(got.reflections, c.reflections) << c.level;
        EXPECT_EQ(got.rims, c.rims) << c.level;
        EXPECT_EQ(got.costlyEffects, c.effects) << c.level;
    }
    // Outside the list: the nearest level.
    EXPECT_FALSE(engine::QualitySettings::ContentOf(-3).reflections);
    // Index 9 is treated as 4, Fantastic, which has normal maps, and -3 as 0, Fastest, which has
    // no reflections.
    EXPECT_TRUE(engine::QualitySettings::ContentOf(9).normalMaps);
}

// Both DeviceInfo and the engine's quality level are static, so they are reset together. Otherwise
// a grade chosen in one test would be the starting point of the next.
class DeviceInfoLevels : public ::testing::Test {
protected:
    void SetUp() override {
        DeviceInfo::ResetStatics();
        engine::QualitySettings::ResetToDefaults();
    }
    void TearDown() override {
        DeviceInfo::ResetStatics();
        engine::QualitySettings::ResetToDefaults();
    }
    // The lookup uses at(), so a level index outside the list, including a negative one turned
    // into a huge size_t, throws instead of reading stray memory.
    static std::string LevelName() {
        return engine::QualitySettings::names().at(
            static_cast<size_t>(engine::QualitySettings::GetQualityLevel()));
    }
};

TEST_F(DeviceInfoLevels, EachGradeSwitchesToItsNamedLevel) {
    struct Case {
        Performance grade;
        const char* level;
        int texture_limit;
    };
    const Case cases[] = {{Performance::SuperLow, "Fast", 1},
                          {Performance::Low, "Fast", 1},
                          {Performance::Medium, "Good", 0},
                          {Performance::High, "Beautiful", 0},
                          {Performance::UltraHigh, "Fantastic", 0}};
    // There is no reset between rows, so an explicit grade must take effect even after an earlier
    // one. SuperLow and Low share the level Fast and the texture limit 1, yet the stored grade
    // still tells them apart.
    for (const Case& c : cases) {
        DeviceInfo::Initialize(c.grade);
        EXPECT_EQ(DeviceInfo::PerformanceGrade(), c.grade);
        EXPECT_EQ(LevelName(), c.level);
        EXPECT_EQ(engine::QualitySettings::masterTextureLimit(), c.texture_limit);
    }
}

TEST_F(DeviceInfoLevels, AutoDetectsOnceFromTheDevice) {
    EXPECT_EQ(DeviceInfo::PerformanceGrade(), Performance::Auto);
    DeviceInfo::Initialize(Performance::Auto);
    // The result depends on the machine running the test, so it is compared with a fresh detection
    // rather than a fixed grade. Auto is a request and must have been replaced by a real grade.
    const Performance detected = DeviceInfo::PerformanceGrade();
    EXPECT_EQ(detected, DeviceInfo::GetDetectedPerformanceLevel());
    EXPECT_NE(detected, Performance::Auto);
    DeviceInfo::SetPerformanceLevel(Performance::UltraHigh);
    DeviceInfo::Check();  // already detected: keeps the explicit grade
    EXPECT_EQ(DeviceInfo::PerformanceGrade(), Performance::UltraHigh);
}

TEST(QualitySettingsTest, UnknownLevelIsIgnored) {
    engine::QualitySettings::ResetToDefaults();
    const int before = engine::QualitySettings::GetQualityLevel();
    engine::LogCapture log;
    // The valid levels are 0 to 4, so these two values lie just outside either end. They leave the
    // current level alone, unlike ContentOf, which moves to the nearest level.
    engine::QualitySettings::SetQualityLevel(-1, true);
    engine::QualitySettings::SetQualityLevel(5, true);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), before);
}

TEST(SystemInfoTest, ReportsTheMachineAndFallsBackWithoutAGlContext) {
    // Memory and processor count vary between machines, so they get lower bounds. Graphics memory
    // comes from a constant when there is no GL context and can be compared exactly.
    EXPECT_GT(engine::SystemInfo::systemMemorySize(), 0);
    EXPECT_GE(engine::SystemInfo::processorCount(), 1);
    EXPECT_EQ(engine::SystemInfo::graphicsMemorySize(), engine::SystemInfo::kFallbackGraphicsMemoryMB);
}

TEST(PerformanceTrackerTest, CountsOnlyWhileTheStatisticsSwitchIsOn) {
    engine::Engine engine;
    auto* app = engine.scene().CreateGameObject("AppMain")->AddComponent<AppMain>();
    auto* tracker = engine.scene().CreateGameObject("PerformanceTracker")->AddComponent<PerformanceTracker>();
    // The Count functions are static and take no tracker, so the checks below make sense only if
    // this tracker is the registered instance.
    ASSERT_EQ(PerformanceTracker::Instance(), tracker);

    // The switch has not been turned on yet, so these calls are dropped, not held back: after it
    // is turned on the totals are 1 and 25, not 2 and 50.
    PerformanceTracker::Count(&PerformanceTracker::coinDropCount);
    PerformanceTracker::Count(&PerformanceTracker::xpCount, 25);
    PerformanceTracker::CountShake(3);
    EXPECT_EQ(tracker->coinDropCount, 0);
    EXPECT_EQ(tracker->xpCount, 0);
    EXPECT_EQ(tracker->shakeLargeCount, 0);

    app->turnOnStatistic = true;
    PerformanceTracker::Count(&PerformanceTracker::coinDropCount);
    PerformanceTracker::Count(&PerformanceTracker::xpCount, 25);
    // The four shakes add up to 2 small, 1 mid and 1 large, so a level above 3 is still counted.
    for (int level : {1, 2, 3, 7})
        PerformanceTracker::CountShake(level);
    EXPECT_EQ(tracker->coinDropCount, 1);
    EXPECT_EQ(tracker->xpCount, 25);
    EXPECT_EQ(tracker->shakeSmallCount, 2);
    EXPECT_EQ(tracker->shakeMidCount, 1);
    EXPECT_EQ(tracker->shakeLargeCount, 1);
    // 3725 seconds are 3600 + 120 + 5, which is one hour, two minutes and five seconds.
    const std::string text = tracker->StatisticsText(3725.0);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // beginning of the text.
    EXPECT_EQ(text.rfind("Play time: 01:02:05", 0), 0u);
    EXPECT_NE(text.find("Coins dropped: 1"), std::string::npos);
}

}  // namespace
