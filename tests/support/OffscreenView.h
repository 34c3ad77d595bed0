#pragma once
// What every test that draws through OpenGL shares: a hidden window to draw into (a virtual display in
// CI), the render system drawing into it, the reason to skip where neither is there, and readings of
// the captured frame's pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"

namespace render_test {

/// The window's own size: a phone held upright.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

/// A hidden window without vsync (the test paces the frames) and the render system that draws into it.
/// Declare it before the engine it draws for, so the engine goes first.
class OffscreenView {
public:
    OffscreenView() = default;
    OffscreenView(const OffscreenView&) = delete;
    OffscreenView& operator=(const OffscreenView&) = delete;

    /// Opens the window at this size and sets the screen to it; false (see `SkipReason`) without a
    /// display or OpenGL 3.3.
    bool Open(int width = kWidth, int height = kHeight) {
        engine::Window::Options options;
        options.width = width;
        options.height = height;
        options.hidden = true;
        options.vsync = false;
        std::string failure;
        m_window = engine::Window::Create(options, failure);
        if (!m_window) {
            m_skip_reason = "no display or no OpenGL 3.3 (" + failure + ")";
            return false;
        }
        engine::Screen::SetSize(width, height);
        return true;
    }
    /// Adds the render system drawing into the window to `engine`; false (see `SkipReason`) when its
    /// back end does not draw.
    bool DrawInto(engine::Engine& engine) {
        m_render = engine.AddSystem<engine::RenderSystem>(m_window.get());
        return Drawing(m_render);
    }
    /// Whether `render` draws; when it does not, says so in `SkipReason`.
    bool Drawing(const engine::RenderSystem* render) {
        if (render && render->draws())
            return true;
        m_skip_reason = "no drawing back end";
        return false;
    }
    /// Closes the window.
    void Close() { m_window.reset(); }

    engine::Window* window() const { return m_window.get(); }
    /// The render system `DrawInto` added; null before.
    engine::RenderSystem* render() const { return m_render; }
    /// Why the view cannot be drawn into, for the test's skip.
    const std::string& SkipReason() const { return m_skip_reason; }

private:
    std::unique_ptr<engine::Window> m_window;
    engine::RenderSystem* m_render = nullptr;
    std::string m_skip_reason;
};

/// The pixel of the last captured frame at a fraction of its width and height (origin bottom-left).
inline engine::Color PixelAtFraction(const engine::RenderSystem& render, float fx, float fy) {
    const engine::FrameImage& image = render.lastCapture();
    return render.ReadPixel(static_cast<int>(fx * static_cast<float>(image.width)),
                            static_cast<int>(fy * static_cast<float>(image.height)));
}

inline float Brightness(engine::Color c) {
    return (c.r + c.g + c.b) / 3.0f;
}

/// The machine's gold, lit: a red well above its blue and a green above it.
inline bool LooksGold(engine::Color c) {
    return c.r > 0.45f && c.r > c.b + 0.25f && c.g > c.b + 0.1f;
}

/// Each channel of `actual` within `tolerance` of `expected`'s (alpha aside).
inline ::testing::AssertionResult ColorNear(const engine::Color& actual, const engine::Color& expected,
                                            float tolerance = 0.06f) {
    if (std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
        std::fabs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "colour (" << actual.r << ", " << actual.g << ", " << actual.b << ") is not near ("
           << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

}  // namespace render_test
