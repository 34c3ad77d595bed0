#pragma once
#include <cstdint>
#include <vector>

namespace engine {

/// One level below a picture's own in its mipmap chain.
struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

/// The levels below an RGBA8 picture of `width` x `height`, halved (rounding down, at least 1) down to
/// 1 x 1, each texel the rounded mean of the 2 x 2 texels above it (a side of odd length drops its
/// last row or column). Made on the CPU because a software GL driver builds its blit programs for
/// `glGenerateMipmap` on first use, which cost the first frame more than the pictures themselves.
std::vector<MipLevel> BuildMipChain(const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace engine
