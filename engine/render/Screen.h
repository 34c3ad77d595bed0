#pragma once

namespace engine {

/// Size of the drawable area in pixels; the window (or the headless run) sets it.
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
    static float dpi() { return 96.0f; }

    /// Values of `sleepTimeout`: the screen stays on, or follows the desktop's own setting.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    /// Whether the screen may blank (screen saver) while a window of the game is open; the window
    /// applies changes as it pumps its events.
    static int sleepTimeout();
    static void set_sleepTimeout(int timeout);
};

}  // namespace engine
