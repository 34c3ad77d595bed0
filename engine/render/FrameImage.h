#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// A captured frame: RGBA8 rows from the bottom up, so (x, y) are screen pixels with origin bottom-left.
struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    /// The pixel at (x, y); clear black outside the image.
    Color At(int x, int y) const;
    /// Writes a PNG (top row first, as image files store it). Logs and returns false on failure.
    bool SavePng(const std::string& path) const;
};

}  // namespace engine
