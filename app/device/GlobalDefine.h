#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

/// Grades the device once, on the first query: the screen scale against an 800 x 480 reference, a flag
/// for very small screens, a phone level from 1 (weakest) to 5 and the quality grade with its render
/// limits.
class GlobalDefine {
public:
    static constexpr int EFFECT_SkidSmoke = 1;
    static constexpr int EFFECT_CarShadow = 2;
    static constexpr int EFFECT_CarTailRender = 3;
    static constexpr int EFFECT_SceneSmallObjs = 4;
    static constexpr int EFFECT_SceneMediumObjs = 5;

    static inline engine::Vector2 screenScale{0, 0};
    static inline bool goodPhone = false;
    static inline bool isgalaxyY = false;
    static inline int phoneLevel = 5;
    static inline bool isInit = false;
    static inline int QualityGrade = 4;
    static inline int QualityGrade_ONE = 0;
    static inline int QualityGrade_TWO = 1;
    static inline int QualityGrade_THREE = 2;
    static inline int QualityGrade_FOUR = 3;

    /// What the grading looks at.
    struct DeviceFacts {
        int screen_width = 0;
        int screen_height = 0;
        bool portrait = true;  // the game's orientation
        std::string model;
        std::int64_t memory = 0;
        int api_level = 0;
    };
    /// What the grading decides.
    struct Grade {
        engine::Vector2 screen_scale;
        bool good_phone = false;
        bool very_small_screen = false;
        int phone_level = 5;
        int quality_grade = 0;
        int shader_lod = 0;
        bool low_end_render = false;  // anti-aliasing and pixel lights off
    };

    /// Grades the device (screen, host model, memory and API level) and applies the render limits;
    /// runs once unless `force`.
    static void init(bool force);
    /// The grading of the given facts (`memory` counts only when the screen and model pass).
    static Grade GradeDevice(const DeviceFacts& facts);

    static engine::Vector2 GetScreenScale();
    static bool IsGalaxyY();
    static bool IsGoodPhone();
    static int GetQualityGrade();
    /// Whether an effect kind (the EFFECT_ constants) suits the quality grade.
    static bool GetEffectEnable(int type);

    /// Forgets the grading (a new run in the same process, tests).
    static void ResetStatics();

private:
    static bool IsVerySmallScreen(const DeviceFacts& facts);
    static bool IsWeakModel(const std::string& model);
    static void ApplyRenderLimits(const Grade& grade);
};
