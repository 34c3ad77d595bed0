/*
 * Answers questions about the machine from the operating system, the C++ thread library and the GL
 * driver. Nothing is cached, so each call asks again. The two graphics queries need a GL context
 * current on the calling thread, and without one they return a fixed size or an empty name.
 */
#include "engine/platform/SystemInfo.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <thread>

namespace engine {
namespace {

constexpr GLenum kNvxDedicatedVideoMemoryKB = 0x9047;  // GL_GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX
constexpr GLenum kAtiTextureFreeMemoryKB = 0x87FC;     // GL_TEXTURE_FREE_MEMORY_ATI

int KilobytesToMegabytes(GLint kb) {
    return static_cast<int>(kb / 1024);
}

}  // namespace

int SystemInfo::systemMemorySize() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long page_size = sysconf(_SC_PAGE_SIZE);
    // sysconf reports failure as -1, and the caller then gets 0 megabytes.
    if (pages <= 0 || page_size <= 0)
        return 0;
    // Widening before the multiplication matters where long has 32 bits: 1048576 pages of 4096
    // bytes are already 2^32.
    const long long bytes = static_cast<long long>(pages) * page_size;
    return static_cast<int>(std::min<long long>(bytes / (1024LL * 1024LL), 0x7fffffff));
}

int SystemInfo::processorCount() {
    // The standard lets hardware_concurrency return 0 when the count is unknown, hence the floor
    // of 1.
    return std::max(1u, std::thread::hardware_concurrency());
}

int SystemInfo::graphicsMemorySize() {
    // GL calls without a current context are undefined, so ask only when one is current.
    if (!SDL_GL_GetCurrentContext())
        return kFallbackGraphicsMemoryMB;
    if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
        // Starting from 0 means a query that writes nothing falls through to the next source.
        GLint kb = 0;
        glGetIntegerv(kNvxDedicatedVideoMemoryKB, &kb);
        if (kb > 0)
            return KilobytesToMegabytes(kb);
    }
    if (epoxy_has_gl_extension("GL_ATI_meminfo")) {
        // This query fills four integers, so the array must not shrink. The first is the free
        // texture memory, not the card's total, so the answer can change between calls.
        GLint info[4] = {0, 0, 0, 0};
        glGetIntegerv(kAtiTextureFreeMemoryKB, info);
        if (info[0] > 0)
            return KilobytesToMegabytes(info[0]);
    }
    return kFallbackGraphicsMemoryMB;
}

std::string SystemInfo::graphicsDeviceName() {
    if (!SDL_GL_GetCurrentContext())
        return {};
    const GLubyte* name = glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : std::string{};
}

bool SystemInfo::IsSoftwareRenderer(const std::string& renderer) {
    std::string lower = renderer;
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF, which a plain char may hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(name) != std::string::npos)
            return true;
    return false;
}

}  // namespace engine
