/*
 * Builds the smaller levels of an RGBA8 picture, each averaged from the one before it.
 * BuildMipChain checks the size, then calls HalfOf until both sides are 1: 5 x 3 gives 2 x 1, then
 * 1 x 1. Bad sizes and a 1 x 1 picture give an empty chain.
 */
#include "engine/render/MipChain.h"

#include <algorithm>
#include <cstddef>

namespace engine {
namespace {

MipLevel HalfOf(const uint8_t* above, int width, int height) {
    MipLevel level;
    level.width = std::max(1, width / 2);
    level.height = std::max(1, height / 2);
    level.rgba.resize(static_cast<size_t>(level.width) * static_cast<size_t>(level.height) * 4);
    auto at = [&](int x, int y) {
        return above + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    };
    uint8_t* out = level.rgba.data();
    for (int y = 0; y < level.height; ++y) {
        // The clamp matters when a side is 1: the same row is read twice, leaving the mean of two
        // texels.
        const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < level.width; ++x) {
            const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            const uint8_t *a = at(x0, y0), *b = at(x1, y0), *c = at(x0, y1), *d = at(x1, y1);
            for (int channel = 0; channel < 4; ++channel)
                *out++ = static_cast<uint8_t>((a[channel] + b[channel] + c[channel] + d[channel] + 2) / 4);
        }
    }
    return level;
}

}  // namespace

std::vector<MipLevel> BuildMipChain(const std::vector<uint8_t>& rgba, int width, int height) {
    std::vector<MipLevel> chain;
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return chain;
    const uint8_t* above = rgba.data();
    int w = width, h = height;
    while (w > 1 || h > 1) {
        chain.push_back(HalfOf(above, w, h));
        // Taken again after each push, so the next pass reads the level just added.
        above = chain.back().rgba.data();
        w = chain.back().width;
        h = chain.back().height;
    }
    return chain;
}

}  // namespace engine
