#pragma once
#include <string>

#include "engine/core/Component.h"

/// Kinds of platform the game can report.
enum class PlatformHardware : int {
    iPhone = 1,
    WebPlayer = 2,
    iPad = 3,
    iPhoneRetina = 4,
    Standalone = 5,
    Android = 6,
    FlashPlayer = 7,
    NaCl = 8,
    iPadRetina = 9,
};

/// The platform kind and the constant edition flags. A component with static members only.
class PlatformsHardware : public engine::Component {
    DECLARE_COMPONENT(PlatformsHardware)

public:
    static constexpr const char* editorPlatformOverrideKey = "editorPlatformOverride";

    /// The platform kind, computed once: an iPhone-family device is `iPad` on a 3:4 screen and `iPhone`
    /// otherwise, Android is `Android`, anything else (this desktop build) `Standalone`.
    static PlatformHardware platform();
    static bool IsiOS();
    /// This is the base edition; the field loader reads it.
    static constexpr bool IsBaseEdition = true;
    static constexpr bool IsAmazon = false;
    static constexpr bool IsAmazonUnlocked = false;
    /// True for an iPhone of a 9:16 screen, or when `plat` names `Standalone`, `Android`,
    /// `FlashPlayer` or `NaCl`.
    static bool IsPlatformAspectBased(const std::string& plat);

    /// Forgets the computed kind (tests and a new run).
    static void ResetStatics();

private:
    static inline bool s_platform_calculated = false;
    static inline PlatformHardware s_calculated_platform = PlatformHardware::Android;
};
