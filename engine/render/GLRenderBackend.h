#pragma once
#include <memory>

#include "engine/render/RenderBackend.h"

namespace engine {

class Window;

/// OpenGL 3.3 core back end. Meshes are drawn instanced (one call per batch), particles as a stream of
/// camera-facing quads, overlays as alpha-blended quads in screen pixels with shader clipping.
/// GL state conventions: front faces wind clockwise in window space (glFrontFace(GL_CW)) because meshes
/// wind clockwise seen from outside and the left-handed projection keeps that orientation on screen;
/// back faces are culled; depth test LEQUAL over clip z in [-1, 1].
///
/// Static layer: the leading static batches of a pass (`RenderBatch::is_static`) are drawn once into an
/// offscreen colour + depth target per camera slot (the pass's place in the frame) and copied into the
/// frame while everything that decides their pixels stays the same; the rest draws over the copy.
class GLRenderBackend : public RenderBackend {
public:
    /// A back end drawing into the window's context, or null (logged) when shaders fail to build.
    static std::unique_ptr<GLRenderBackend> Create(Window& window);
    ~GLRenderBackend() override;

    const char* name() const override { return "gl"; }
    bool draws() const override { return true; }
    void BeginFrame(int width, int height) override;
    void DrawCamera(const CameraPass& pass) override;
    bool ReadFrame(FrameImage& out) override;
    void Present() override;

    /// Off: every pass draws its static batches into the frame (tests and benchmarks compare). On by
    /// default.
    void set_static_cache_enabled(bool enabled);
    /// How the passes of the last frame that had static batches drew them.
    struct StaticLayerCounts {
        int hits = 0;    // copied from the kept target
        int builds = 0;  // drawn into the target, then copied
        int direct = 0;  // drawn into the frame (changing, caching off, or the target unusable)
    };
    const StaticLayerCounts& static_layer_counts() const;

    struct State;

private:
    GLRenderBackend(Window& window, std::unique_ptr<State> state);
    /// Whether the window (and with it the GL context) still exists.
    bool WindowAlive() const { return !m_window_alive.expired(); }
    static void PaintPicturesAhead(const CameraPass& pass);

    Window& m_window;
    std::weak_ptr<const bool> m_window_alive;
    std::unique_ptr<State> m_state;
};

}  // namespace engine
