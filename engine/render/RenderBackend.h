#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameImage.h"
#include "engine/render/RenderBatch.h"
#include "engine/render/UIDrawList.h"

namespace engine {

/// Everything a back end needs to draw one camera.
struct CameraPass {
    Rect viewport;  // pixels, origin bottom-left
    Camera::ClearFlags clear_flags = Camera::ClearFlags::SolidColor;
    Color background;
    Color sky_top;
    Color sky_horizon;
    Matrix4x4 view_projection;
    Vector3 camera_position;
    Vector3 light_direction{0, 0, 1};  // the way the key light travels
    Color light_color = Color::black();
    Vector3 fill_direction{0, 0, 1};  // the way the fill light travels
    Color fill_color = Color::black();
    Color ambient;
    Color environment_top;  // what reflective surfaces mirror above and below the horizon
    Color environment_bottom;
    const CameraDrawList* draws = nullptr;
    const UIDrawList* overlay = nullptr;
};

/// Draws what the render system prepared. The GL back end talks to OpenGL 3.3; the null back end
/// accepts every call and draws nothing.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    virtual bool draws() const = 0;
    virtual void BeginFrame(int width, int height) = 0;
    virtual void DrawCamera(const CameraPass& pass) = 0;
    /// Reads the frame drawn so far; false when the back end draws nothing.
    virtual bool ReadFrame(FrameImage& out) = 0;
    /// Shows the frame (swaps the window's buffers).
    virtual void Present() = 0;
};

/// The back end of headless runs and tests without a display.
class NullRenderBackend : public RenderBackend {
public:
    const char* name() const override { return "null"; }
    bool draws() const override { return false; }
    void BeginFrame(int, int) override {}
    void DrawCamera(const CameraPass&) override {}
    bool ReadFrame(FrameImage&) override { return false; }
    void Present() override {}
};

}  // namespace engine
