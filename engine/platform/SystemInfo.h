#pragma once
#include <string>

namespace engine {

/// Facts about the device the game grades itself by.
class SystemInfo {
public:
    /// Used when no GL context is current or the driver does not report its memory.
    static constexpr int kFallbackGraphicsMemoryMB = 512;

    /// Physical memory in MB, from the operating system.
    static int systemMemorySize();
    /// Logical processors, from the operating system (at least 1).
    static int processorCount();
    /// Video memory in MB as the current GL context's driver reports it (NVX or ATI memory-info
    /// extensions), else `kFallbackGraphicsMemoryMB`.
    static int graphicsMemorySize();
    /// The current GL context's renderer name (GL_RENDERER), empty without a current context.
    static std::string graphicsDeviceName();
    /// Whether `renderer` names a software rasteriser (the CPU draws every pixel).
    static bool IsSoftwareRenderer(const std::string& renderer);
};

}  // namespace engine
