/*
 * Works out which platform kind the game reports by combining a device family fixed at compile
 * time with the screen's aspect ratio, then caches the answer in two statics. The other queries go
 * through platform(), so the first call to any of them fixes the kind until ResetStatics.
 */
#include "app/host/PlatformsHardware.h"

#include "app/device/AspectRatios.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace {

enum class DeviceFamily { IPhone, Android, Other };

// TARGET_OS_IPHONE is also set for iPad builds, so the two are told apart later by screen shape; a
// macOS build falls through to Other.
constexpr DeviceFamily BuildFamily() {
#if defined(__ANDROID__)
    return DeviceFamily::Android;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
    return DeviceFamily::IPhone;
#else
    return DeviceFamily::Other;
#endif
}

}  // namespace

PlatformHardware PlatformsHardware::platform() {
    if (!s_platform_calculated) {
        switch (BuildFamily()) {
            case DeviceFamily::IPhone:
                s_calculated_platform = AspectRatios::GetAspectRatio() == DeviceAspectRatio::a_3_x_4
                                            ? PlatformHardware::iPad
                                            : PlatformHardware::iPhone;
                break;
            case DeviceFamily::Android:
                s_calculated_platform = PlatformHardware::Android;
                break;
            case DeviceFamily::Other:
                s_calculated_platform = PlatformHardware::Standalone;
                break;
        }
        s_platform_calculated = true;
    }
    return s_calculated_platform;
}

bool PlatformsHardware::IsiOS() {
    const PlatformHardware kind = platform();
    return kind == PlatformHardware::iPhone || kind == PlatformHardware::iPad ||
           kind == PlatformHardware::iPhoneRetina || kind == PlatformHardware::iPadRetina;
}

bool PlatformsHardware::IsPlatformAspectBased(const std::string& plat) {
    // On a 9:16 iPhone `plat` is ignored, so even "iPad" gives true; otherwise the match is exact
    // and case-sensitive.
    if (platform() == PlatformHardware::iPhone &&
        AspectRatios::GetAspectRatio() == DeviceAspectRatio::a_9_x_16)
        return true;
    return plat == "Standalone" || plat == "Android" || plat == "FlashPlayer" || plat == "NaCl";
}

void PlatformsHardware::ResetStatics() {
    // Clearing the flag is what forces a new computation; platform() overwrites the Android value
    // before returning it.
    s_platform_calculated = false;
    s_calculated_platform = PlatformHardware::Android;
}
