/*
 * Turns a screen size into an aspect class. The size is compared with a few exact resolutions,
 * then its width-to-height ratio with the RATIOS table, and the nearest entry is the fallback.
 * Both ratio searches yield a table index, which CodeOf translates into the class.
 */
#include "app/device/AspectRatios.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/Screen.h"

std::optional<float> AspectRatios::ScreenWidth() {
    return static_cast<float>(engine::Screen::width());
}

std::optional<float> AspectRatios::ScreenHeight() {
    return static_cast<float>(engine::Screen::height());
}

DeviceAspectRatio AspectRatios::CodeOf(size_t ratio_index) {
    // Must stay in the order of RATIOS, since an index found there is looked up here. An index
    // equal to the table size means nothing was found and gives AspectOthers.
    static constexpr std::array<DeviceAspectRatio, 9> kCodes{
        DeviceAspectRatio::a_1_x_2,    DeviceAspectRatio::a_2_x_3,    DeviceAspectRatio::a_3_x_4,
        DeviceAspectRatio::a_3_x_5,    DeviceAspectRatio::a_4_x_5,    DeviceAspectRatio::a_9_x_16,
        DeviceAspectRatio::a_9_x_18_5, DeviceAspectRatio::a_9_x_19_5, DeviceAspectRatio::a_10_x_16};
    return ratio_index < kCodes.size() ? kCodes[ratio_index] : DeviceAspectRatio::AspectOthers;
}

DeviceAspectRatio AspectRatios::GetAspectRatio() {
    return GetAspectRatio(ScreenWidth().value_or(0.0f), ScreenHeight().value_or(0.0f));
}

DeviceAspectRatio AspectRatios::GetAspectRatio(float w, float h) {
    if (engine::Mathf::Approximately(h, 0.0f)) {
        engine::Log::Error("current_height is 0.0f :(");
        return DeviceAspectRatio::a_240_x_320;
    }
    // Exact sizes go first because the ratio test would claim some of them: 240 / 320 is 0.75 and
    // would come out as 3:4.
    if (w == 600 && h == 1024)
        return DeviceAspectRatio::a_600_x_1024;
    if (w == 240 && h == 320)
        return DeviceAspectRatio::a_240_x_320;
    if (w == 800 && h == 1232)
        return DeviceAspectRatio::a_800_x_1232;
    if (w == 720 && h == 1184)
        return DeviceAspectRatio::a_720_x_1184;

    const float r = w / h;
    for (size_t i = 0; i < RATIOS.size(); ++i)
        if (std::fabs(r - RATIOS[i]) < RATIO_TOLERANCE)
            return CodeOf(i);
    // For example, 1080 x 2400 gives 0.45, which is outside the tolerance of every entry and
    // nearest to 9 / 19.5, about 0.4615.
    return FindNearestAspectRatio(r);
}

DeviceAspectRatio AspectRatios::FindNearestAspectRatio(float ratio) {
    size_t best = RATIOS.size();
    float best_distance = 0.0f;
    for (size_t i = 0; i < RATIOS.size(); ++i) {
        const float distance = std::fabs(ratio - RATIOS[i]);
        // Until an entry is chosen, a distance is accepted if it is a number; after that only a
        // strictly smaller one wins, so ties keep the earlier entry.
        if (best == RATIOS.size() ? !std::isnan(distance) : distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return CodeOf(best);
}
