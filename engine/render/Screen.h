#pragma once

namespace engine {

/// Size of the drawable area in pixels; the window (or the headless run) sets it.
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
    static float dpi() { return 96.0f; }
};

}  // namespace engine
