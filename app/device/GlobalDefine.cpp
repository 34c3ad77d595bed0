/*
 * Grades the device from its screen, model, memory and API level, and publishes the result in
 * static fields. The getters call init first, so the first query does the grading and later ones
 * read the stored values. GradeDevice only computes from the facts it is handed, while init
 * gathers those facts, stores the outcome and passes the render limits to the engine. Code that
 * reads the public fields directly sees their defaults until init has run.
 */
#include "app/device/GlobalDefine.h"

#include <algorithm>
#include <array>

#include "app/host/Platform.h"
#include "engine/core/Log.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/Screen.h"

namespace {

constexpr float kReferenceWidth = 800.0f;
constexpr float kReferenceHeight = 480.0f;
// The game runs in portrait; a landscape build must change this together with the framework's constant.
constexpr bool kIsPortrait = true;
constexpr int kLowShaderLOD = 201;
constexpr int kHighShaderLOD = 301;

}  // namespace

bool GlobalDefine::IsVerySmallScreen(const DeviceFacts& f) {
    // Both sides must be within the limit: 240 x 400 in portrait does not count as very small.
    if (f.portrait)
        return f.screen_width <= 240 && f.screen_height <= 320;
    return f.screen_width <= 320 && f.screen_height <= 240;
}

bool GlobalDefine::IsWeakModel(const std::string& model) {
    // Compared whole and case-sensitively, so a longer model string that merely contains one of
    // these does not match.
    static const std::array<const char*, 4> kWeakModels{"SCH-I535", "MT25i", "U8800+", "GT-P3110"};
    return std::any_of(kWeakModels.begin(), kWeakModels.end(), [&](const char* m) { return model == m; });
}

GlobalDefine::Grade GlobalDefine::GradeDevice(const DeviceFacts& f) {
    Grade g;
    g.screen_scale = {static_cast<float>(f.screen_width) / kReferenceWidth,
                      static_cast<float>(f.screen_height) / kReferenceHeight};
    g.phone_level = 5;
    g.very_small_screen = IsVerySmallScreen(f);
    if (g.very_small_screen)
        g.phone_level = 1;

    if (g.very_small_screen || IsWeakModel(f.model)) {
        g.good_phone = false;
        // The minimum keeps a very small screen at 1 and brings a weak model on a larger screen
        // down from 5 to 2.
        g.phone_level = std::min(2, g.phone_level);
    } else {
        g.good_phone = true;
        // Level 5 needs both enough memory and enough width: memory 400 gives 5 at width 1080 but
        // 3 at width 720, and memory 100 gives 2 at either width.
        if (f.memory < 150)
            g.phone_level = 2;
        else if (f.memory < 301 || f.screen_width < 1080)
            g.phone_level = 3;
        else
            g.phone_level = 5;
    }

    // The API level adjusts the result last, as a ceiling of 2 for old systems and a floor of 4
    // for new ones. Memory 100 alone gives level 2, but with API level 30 it rises to 4 and so
    // gets the high shader LOD and QualityGrade_THREE. The good_phone flag is not affected.
    if (f.api_level <= 9)
        g.phone_level = std::min(g.phone_level, 2);
    else if (f.api_level >= 23)
        g.phone_level = std::max(g.phone_level, 4);

    if (g.phone_level <= 2) {
        g.shader_lod = kLowShaderLOD;
        g.low_end_render = true;
        g.quality_grade = QualityGrade_ONE;
    } else {
        g.shader_lod = kHighShaderLOD;
        g.quality_grade = g.phone_level == 3 ? QualityGrade_TWO : QualityGrade_THREE;
    }
    return g;
}

void GlobalDefine::ApplyRenderLimits(const Grade& g) {
    engine::QualitySettings::set_globalMaximumShaderLOD(g.shader_lod);
    // Other grades leave the engine's anti-aliasing and pixel light settings untouched.
    if (g.low_end_render) {
        engine::QualitySettings::set_antiAliasing(0);
        engine::QualitySettings::set_pixelLightCount(0);
    }
}

void GlobalDefine::init(bool force) {
    if (isInit && !force)
        return;
    DeviceFacts facts;
    facts.screen_width = engine::Screen::width();
    facts.screen_height = engine::Screen::height();
    facts.portrait = kIsPortrait;
    engine::Log::Info("GlobalDefine: screen " + std::to_string(facts.screen_width) + " x " +
                      std::to_string(facts.screen_height) +
                      (facts.screen_width <= facts.screen_height ? " portrait" : " landscape"));
    engine::Log::Warning("GlobalDefine: a landscape build must change the framework's orientation constant");
    // Set before the host is queried, so a getter called during those queries returns at once
    // instead of starting the grading again.
    isInit = true;

    facts.model = Platform::GetPhoneModel();
    // The host is asked for the memory only when the screen and model pass.
    if (!IsVerySmallScreen(facts) && !IsWeakModel(facts.model))
        facts.memory = Platform::GetPhoneMemory();
    facts.api_level = Platform::GetAPILevel();
    // For a rejected screen or model the memory is still 0 here; GradeDevice reads it only in its
    // other branch, so that 0 is not mistaken for a low-memory device.
    const Grade g = GradeDevice(facts);
    if (g.good_phone)
        engine::Log::Info("GlobalDefine: memory " + std::to_string(facts.memory));
    engine::Log::Info("GlobalDefine: API level " + std::to_string(facts.api_level));

    screenScale = g.screen_scale;
    goodPhone = g.good_phone;
    isgalaxyY = g.very_small_screen;
    phoneLevel = g.phone_level;
    QualityGrade = g.quality_grade;
    engine::Log::Info(std::string("GlobalDefine: good phone ") + (goodPhone ? "true" : "false") +
                      ", small screen " + (isgalaxyY ? "true" : "false") + ", model \"" + facts.model +
                      "\", phone level " + std::to_string(phoneLevel));
    ApplyRenderLimits(g);
}

engine::Vector2 GlobalDefine::GetScreenScale() {
    init(false);
    return screenScale;
}

bool GlobalDefine::IsGalaxyY() {
    init(false);
    return isgalaxyY;
}

bool GlobalDefine::IsGoodPhone() {
    init(false);
    return goodPhone;
}

int GlobalDefine::GetQualityGrade() {
    init(false);
    return QualityGrade;
}

bool GlobalDefine::GetEffectEnable(int type) {
    init(false);
    // Grades are ordered, so each effect names the lowest one that enables it. At
    // QualityGrade_TWO, smoke, tail, medium objects and shadows are on and small objects are off;
    // an unknown type is off at every grade.
    switch (type) {
        case EFFECT_SkidSmoke:
        case EFFECT_CarTailRender:
        case EFFECT_SceneMediumObjs:
            return QualityGrade >= QualityGrade_TWO;
        case EFFECT_CarShadow:
            return QualityGrade >= QualityGrade_ONE;
        case EFFECT_SceneSmallObjs:
            return QualityGrade >= QualityGrade_THREE;
        default:
            return false;
    }
}

void GlobalDefine::ResetStatics() {
    screenScale = {0, 0};
    goodPhone = false;
    isgalaxyY = false;
    phoneLevel = 5;
    // Makes the next getter grade the device again. Render limits already handed to the engine are
    // not changed here.
    isInit = false;
    QualityGrade = 4;
}
