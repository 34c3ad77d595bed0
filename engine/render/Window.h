#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/WindowEvent.h"

namespace engine {

/// The game's window with an OpenGL 3.3 core context. Hands its events to the program as `WindowEvent`s
/// and keeps `Screen`'s size equal to the drawable size.
class Window {
public:
    struct Options {
        std::string title = "Coin Pusher";
        int width = 540;
        int height = 960;
        bool resizable = true;
        bool vsync = true;
        bool hidden = false;      // benchmarks and tests may draw without showing the window
        bool fullscreen = false;  // cover the whole desktop, at its own resolution
    };
    using EventCallback = std::function<void(const WindowEvent&)>;

    /// Opens the window, or returns null with one log line when there is no display or no GL 3.3.
    static std::unique_ptr<Window> Create(const Options& options);
    /// As above, but says nothing: when it returns null, `failure` tells why (for the caller's own line).
    static std::unique_ptr<Window> Create(const Options& options, std::string& failure);
    static std::unique_ptr<Window> Create() { return Create(Options{}); }
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void SetEventCallback(EventCallback callback) { m_callback = std::move(callback); }
    /// Takes every pending event and hands each to the callback.
    void PumpEvents();
    void SwapBuffers();
    /// Makes this window's GL context current on the calling thread.
    void MakeCurrent();
    void SetTitle(const std::string& title);
    void SetVSync(bool on);
    /// Switches between the window and the whole desktop at its own resolution; false when refused.
    bool SetFullscreen(bool on);
    bool fullscreen() const;
    /// The picture the desktop shows for the window: `width` x `height` RGBA8 pixels, rows from the top.
    /// Refused (false) when the size does not match the pixels.
    bool SetIcon(int width, int height, const std::vector<uint8_t>& rgba);

    int width() const { return m_width; }
    /// Expires when the window closes; holders of a reference check it before touching the window.
    std::weak_ptr<const bool> lifetime() const { return m_alive; }
    int height() const { return m_height; }

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    void Emit(const WindowEvent& event);
    /// Holds the screen saver off or lets it run, as `Screen::sleepTimeout` says.
    void ApplySleepTimeout();
    void HandleResize(int width, int height);

    std::unique_ptr<Impl> m_impl;
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
    EventCallback m_callback;
    int m_width = 0;
    int m_height = 0;
    bool m_mouse_down = false;
};

}  // namespace engine
