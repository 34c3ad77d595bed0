/*
 * Picks a performance grade and applies it to the engine's quality settings. The grade is either
 * supplied by the caller or detected from memory, processor count and renderer; both routes store
 * it and end in UpdatePerformanceSettings. That step finds the quality level by name, so the
 * configured names have to match those the engine lists.
 */
#include "app/device/DeviceInfo.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Screen.h"

void DeviceInfo::Initialize(Performance suggestion) {
    if (suggestion == Performance::Auto)
        Check();
    else
        SetPerformanceLevel(suggestion);
}

void DeviceInfo::Check() {
    if (!m_Initialized)
        return;
    m_Initialized = false;
    m_Performance = GetDetectedPerformanceLevel();
    UpdatePerformanceSettings();
}

DeviceInfo::Performance DeviceInfo::GetDetectedPerformanceLevel() {
    return DetectPerformanceLevel(
        engine::SystemInfo::graphicsMemorySize(), engine::SystemInfo::systemMemorySize(),
        engine::SystemInfo::processorCount(),
        engine::SystemInfo::IsSoftwareRenderer(engine::SystemInfo::graphicsDeviceName()));
}

DeviceInfo::Performance DeviceInfo::DetectPerformanceLevel(int graphics_mb, int system_mb, int processors,
                                                           bool software_rasteriser) {
    // Tests run from the weakest grade up, so one poor figure outweighs the rest: 4096 MB of
    // system memory and 1024 MB of graphics memory with a hardware renderer grade High on 8
    // processors but Low on 2. UltraHigh is never detected, only given.
    if (graphics_mb <= 150 || system_mb <= 500)
        return Performance::SuperLow;
    if (system_mb <= 1024 || processors < 4 || software_rasteriser)
        return Performance::Low;
    if (system_mb < 3000)
        return Performance::Medium;
    return Performance::High;
}

void DeviceInfo::SetPerformanceLevel(Performance perfLevel) {
    engine::Screen::set_sleepTimeout(engine::Screen::NeverSleep);
    // The detection flag is left alone, so a later Initialize with Auto still detects and replaces
    // this grade.
    m_Performance = perfLevel;
    UpdatePerformanceSettings();
}

const std::string& DeviceInfo::QualityNameFor(Performance perfLevel) {
    switch (perfLevel) {
        case Performance::Medium:
            return m_QualityProfileName_Medium;
        case Performance::High:
            return m_QualityProfileName_High;
        case Performance::UltraHigh:
            return m_QualityProfileName_UltraHigh;
        // SuperLow, Low and Auto all share this level.
        default:
            return m_QualityProfileName_Low;
    }
}

void DeviceInfo::UpdatePerformanceSettings() {
    const std::string& name = QualityNameFor(m_Performance);
    const auto& names = engine::QualitySettings::names();
    const auto it = std::find(names.begin(), names.end(), name);
    // An unknown name leaves the engine's quality level as it was; the texture limit below is
    // still set.
    if (it == names.end())
        engine::Log::Warning("DeviceInfo: the quality levels have no \"" + name + "\"");
    else
        engine::QualitySettings::SetQualityLevel(static_cast<int>(it - names.begin()), true);
    // Every grade below Medium (and Auto) uses the "Fast" level with half-resolution textures.
    const bool fast = m_Performance != Performance::Medium && m_Performance != Performance::High &&
                      m_Performance != Performance::UltraHigh;
    engine::QualitySettings::set_masterTextureLimit(fast ? 1 : 0);
}

void DeviceInfo::ResetStatics() {
    m_Performance = Performance::Auto;
    // True lets the next Check detect again.
    m_Initialized = true;
}
