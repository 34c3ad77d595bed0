/*
 * Carries the fullscreen choice from one run to the next: StartOptions reads the preference that
 * ToggleFullscreen writes.
 */
#include "tools/DesktopWindow.h"

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"

engine::Window::Options DesktopWindow::StartOptions() {
    engine::Window::Options options;
    options.fullscreen = engine::PlayerPrefs::GetInt(kFullscreenKey, 0) != 0;
    return options;
}

bool DesktopWindow::IsFullscreenToggle(const engine::WindowEvent& event) {
    // Without the repeat check, holding the key down would keep switching back and forth.
    if (event.type != engine::WindowEvent::Type::Key || !event.pressed || event.repeat)
        return false;
    return event.key == engine::KeyCode::F11 || (event.key == engine::KeyCode::Return && event.alt);
}

bool DesktopWindow::ToggleFullscreen(engine::Window& window) {
    const bool on = !window.fullscreen();
    if (!window.SetFullscreen(on)) {
        engine::Log::Warning(on ? "Window: the desktop refused fullscreen"
                                : "Window: could not leave fullscreen");
        return false;
    }
    // Saved only after the switch succeeded, so the next start never repeats a mode that was
    // refused here.
    engine::PlayerPrefs::SetInt(kFullscreenKey, on ? 1 : 0);
    return true;
}
