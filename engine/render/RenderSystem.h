#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/FrameImage.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderBatch.h"

namespace engine {

class Camera;
class Scene;
class Transform;
class Window;

/// Draws every enabled camera of the engine's scene in depth order: clear by the camera's clear flags,
/// its renderers whose layer is in its culling mask (opaque queues sorted for batching, blended queues
/// back to front), then its 2D overlay. Add it after the UI system so overlays are filled first.
class RenderSystem : public EngineSystem {
public:
    /// Draws through OpenGL into `window` when it has a usable context; otherwise (window null or GL
    /// failing) uses the null back end, saying so in one log line.
    explicit RenderSystem(Window* window = nullptr);
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
    ~RenderSystem() override;

    void Render() override;

    RenderBackend& backend() { return *m_backend; }
    /// With `skip` and a back end that draws nothing (headless runs), frames are not built at all:
    /// no draw lists, no pose corrections, `stats()` stay zero. Off by default, so the null back end
    /// reports the same counts as the GL one.
    void set_skip_undrawn_frames(bool skip) { m_skip_undrawn_frames = skip; }
    /// True when frames are really drawn (GL back end).
    bool draws() const { return m_backend->draws(); }

    /// Counts of the last frame, the same for every back end.
    struct FrameStats {
        int cameras = 0;
        int draw_calls = 0;  // instanced mesh batches + dynamic batches + overlay batches
        int mesh_batches = 0;
        int instances = 0;
        int disc_instances = 0;  // of them, drawn as disc impostors
        int dynamic_batches = 0;
        int overlay_batches = 0;
    };
    const FrameStats& stats() const { return m_stats; }

    /// Keeps the next drawn frame in memory (for `ReadPixel` and `lastCapture`).
    void RequestCapture() { m_capture_requested = true; }
    /// Writes the next drawn frame to a PNG file (nothing without a drawing back end).
    void RequestScreenshot(std::string path);
    const FrameImage& lastCapture() const { return m_capture; }
    /// The captured pixel at screen (x, y), origin bottom-left; clear black without a capture.
    Color ReadPixel(int x, int y) const { return m_capture.At(x, y); }

    /// World matrices that move the drawing of a transform's subtree to its interpolated pose, by the
    /// transform of the object that carries an `InterpolatedPose`.
    using PoseCorrections = std::unordered_map<const Transform*, Matrix4x4>;

    /// Builds one camera's draw list (exposed for tests and the null back end's counts). Renderers
    /// under a transform of `corrections` are drawn moved by its matrix.
    static void BuildDrawList(const Camera& camera, const Scene* scene, CameraDrawList& out,
                              const PoseCorrections* corrections = nullptr);
    /// The corrections of every interpolated pose of `scene` when the clock is `fraction` of a fixed
    /// step past the last step.
    static void CollectPoseCorrections(const Scene* scene, float fraction, PoseCorrections& out);

private:
    void DrawCamera(Camera& camera, const Scene* scene);
    void FinishFrame();

    std::unique_ptr<RenderBackend> m_backend;
    CameraDrawList m_draws;
    PoseCorrections m_corrections;
    FrameStats m_stats;
    FrameImage m_capture;
    bool m_capture_requested = false;
    bool m_skip_undrawn_frames = false;
    std::vector<std::string> m_screenshot_paths;
};

}  // namespace engine
