#pragma once
#include <string>

/// Maps a performance grade (detected from the device's memory, processors and graphics renderer, or
/// given) to one of the engine's named quality levels. The game runner starts it once the window is
/// open; until `Initialize` the grade is `Auto`.
class DeviceInfo {
public:
    enum class Performance { SuperLow = 0, Low = 1, Medium = 2, High = 3, UltraHigh = 4, Auto = 5 };

    static inline std::string m_QualityProfileName_UltraLow = "Fastest";
    static inline std::string m_QualityProfileName_Low = "Fast";
    static inline std::string m_QualityProfileName_Medium = "Good";
    static inline std::string m_QualityProfileName_High = "Beautiful";
    static inline std::string m_QualityProfileName_UltraHigh = "Fantastic";

    /// `Auto` detects the grade (once); any other grade is stored and applied.
    static void Initialize(Performance suggestion);
    /// The first time only: detects, stores and applies the grade.
    static void Check();
    static Performance GetDetectedPerformanceLevel();
    /// The grade for the given facts (MB, MB, count); first match wins. A software rasteriser (the CPU
    /// draws every pixel) grades `Low` at most, whatever the memory and processors.
    static Performance DetectPerformanceLevel(int graphics_memory_mb, int system_memory_mb, int processors,
                                              bool software_rasteriser = false);
    /// Stores and applies the grade.
    static void SetPerformanceLevel(Performance perfLevel);
    /// Applies the stored grade: its quality level and texture resolution limit.
    static void UpdatePerformanceSettings();
    static Performance PerformanceGrade() { return m_Performance; }
    /// The quality-level name a grade uses.
    static const std::string& QualityNameFor(Performance perfLevel);

    static void ResetStatics();

private:
    static inline Performance m_Performance = Performance::Auto;
    // True until the detection has run.
    static inline bool m_Initialized = true;
};
