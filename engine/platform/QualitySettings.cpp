/*
 * Keeps the render quality switches in one process-wide struct that the getters read and the
 * setters write, with no lock around it. The level is stored as an index into the name list, and
 * what it draws is worked out from that index on demand, so nothing needs refreshing when it
 * changes. Setting a level leaves the texture, anti-aliasing, light and shader values as they
 * were.
 */
#include "engine/platform/QualitySettings.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct QualityState {
    int level = 3;  // "Beautiful" until the game grades the device
    int masterTextureLimit = 0;
    int antiAliasing = 0;
    int pixelLightCount = 4;
    int globalMaximumShaderLOD = std::numeric_limits<int>::max();
};

QualityState& state() {
    static QualityState s_state;
    return s_state;
}

}  // namespace

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> s_names{"Fastest", "Fast", "Good", "Beautiful", "Fantastic"};
    return s_names;
}

QualitySettings::Content QualitySettings::ContentOf(int index) {
    // Clamping gives every int an answer: -1 is drawn as level 0 and 9 as level 4, though
    // SetQualityLevel refuses both. The thresholds below are positions in the name list, so
    // inserting a name shifts what they mean.
    const int level = std::clamp(index, 0, static_cast<int>(names().size()) - 1);
    Content c;
    c.normalMaps = level >= 3;
    c.highlights = level >= 2;
    c.costlyEffects = level >= 2;
    c.reflections = level >= 1;
    c.rims = level >= 1;
    c.plainCoins = level == 0;
    return c;
}

int QualitySettings::GetQualityLevel() {
    return state().level;
}

void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
    if (index < 0 || index >= static_cast<int>(names().size())) {
        Log::Warning("QualitySettings: no quality level " + std::to_string(index));
        return;
    }
    state().level = index;
}

int QualitySettings::masterTextureLimit() {
    return state().masterTextureLimit;
}
void QualitySettings::set_masterTextureLimit(int limit) {
    state().masterTextureLimit = std::max(0, limit);
}
int QualitySettings::antiAliasing() {
    return state().antiAliasing;
}
void QualitySettings::set_antiAliasing(int samples) {
    state().antiAliasing = std::max(0, samples);
}
int QualitySettings::pixelLightCount() {
    return state().pixelLightCount;
}
void QualitySettings::set_pixelLightCount(int count) {
    state().pixelLightCount = std::max(0, count);
}
int QualitySettings::globalMaximumShaderLOD() {
    return state().globalMaximumShaderLOD;
}
void QualitySettings::set_globalMaximumShaderLOD(int lod) {
    state().globalMaximumShaderLOD = lod;
}

void QualitySettings::ResetToDefaults() {
    // Assigning a fresh struct restores the member initialisers, so a new field needs no line
    // here.
    state() = QualityState{};
}

}  // namespace engine
