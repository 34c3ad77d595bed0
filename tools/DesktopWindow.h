#pragma once
#include "engine/render/Window.h"
#include "engine/render/WindowEvent.h"

/// What the desktop adds to the game's window: fullscreen, switched by F11 or Alt+Enter and kept in
/// the preference store, so the next run opens the way the player left it.
class DesktopWindow {
public:
    /// Preference that holds the fullscreen choice (1 on, 0 or missing off).
    static constexpr const char* kFullscreenKey = "Window.Fullscreen";

    /// The options of the game's window, fullscreen as last chosen.
    static engine::Window::Options StartOptions();
    /// Whether a key event asks to switch fullscreen: F11 or Alt+Enter pressed, not an auto-repeat.
    static bool IsFullscreenToggle(const engine::WindowEvent& event);
    /// Switches fullscreen and keeps the choice; false (nothing kept) when the window system refused.
    static bool ToggleFullscreen(engine::Window& window);
};
