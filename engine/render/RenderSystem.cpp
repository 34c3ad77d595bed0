#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ClipRange.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/InterpolatedPose.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

constexpr int kLastOpaqueQueue = 2500;

float Determinant3(const Matrix4x4& m) {
    Vector3 c0{m.m[0], m.m[1], m.m[2]}, c1{m.m[4], m.m[5], m.m[6]}, c2{m.m[8], m.m[9], m.m[10]};
    return Vector3::Dot(c0, Vector3::Cross(c1, c2));
}

InstanceData MakeInstance(const Matrix4x4& model, const Material& material) {
    const Color color = material.color();
    InstanceData d{};
    std::copy(std::begin(model.m), std::end(model.m), d.model);
    // Inverse-transpose of the 3x3 part from the cross products of its columns, so normals stay
    // perpendicular under non-uniform scale (flat coins are squashed cylinders).
    Vector3 c0{model.m[0], model.m[1], model.m[2]}, c1{model.m[4], model.m[5], model.m[6]},
        c2{model.m[8], model.m[9], model.m[10]};
    float det = Vector3::Dot(c0, Vector3::Cross(c1, c2));
    Vector3 n0 = Vector3::up(), n1 = Vector3::up(), n2 = Vector3::up();
    if (std::fabs(det) > 1e-12f) {
        n0 = Vector3::Cross(c1, c2) / det;
        n1 = Vector3::Cross(c2, c0) / det;
        n2 = Vector3::Cross(c0, c1) / det;
    }
    const Vector3 cols[3] = {n0, n1, n2};
    for (int i = 0; i < 3; ++i) {
        d.normal[i * 4] = cols[i].x;
        d.normal[i * 4 + 1] = cols[i].y;
        d.normal[i * 4 + 2] = cols[i].z;
        d.normal[i * 4 + 3] = 0.0f;
    }
    d.color[0] = color.r;
    d.color[1] = color.g;
    d.color[2] = color.b;
    d.color[3] = color.a;
    const SurfaceTerms& s = material.surface();
    const float surface[8] = {s.specular, s.shininess, s.emission,   s.rim,
                              s.metallic, s.bump,      s.reflection, 0.0f};
    std::copy(std::begin(surface), std::end(surface), d.surface);
    return d;
}

/// What decides whether two mesh draws can share one instanced call.
auto StateKey(const Material& m, const Mesh* mesh, size_t submesh, bool mirrored) {
    auto tex = m.mainTexture();
    auto bump = m.bumpMap();
    Vector2 off = m.mainTextureOffset(), scale = m.mainTextureScale();
    // A clipping draw is scissored per call: it shares one only with draws cut to the same rectangle.
    return std::make_tuple(m.renderQueue(), static_cast<int>(m.shader()), mesh ? mesh->id() : 0, submesh,
                           tex ? tex->id() : 0, bump ? bump->id() : 0, mirrored, off.x, off.y, scale.x,
                           scale.y, ClipRange::BatchKey(m));
}

auto StateKey(const DrawRequest& r) {
    bool mirrored = r.kind == RenderBatch::Kind::InstancedMesh && Determinant3(r.model) < 0;
    return std::make_tuple(static_cast<int>(r.kind), StateKey(*r.material, r.mesh, r.submesh, mirrored));
}

bool InMask(uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && (mask >> layer) & 1u;
}

/// Moves the mesh draws of `renderer` (requests from `first` on) by the correction of the nearest
/// interpolated transform at or above it. Dynamic geometry (particles) is simulated in world space and
/// stays where it is.
void CorrectDrawnPose(const Renderer& renderer, const RenderSystem::PoseCorrections& corrections,
                      std::vector<DrawRequest>& requests, size_t first) {
    for (const Transform* t = renderer.transform(); t; t = t->parent()) {
        auto it = corrections.find(t);
        if (it == corrections.end())
            continue;
        for (size_t i = first; i < requests.size(); ++i)
            if (requests[i].kind == RenderBatch::Kind::InstancedMesh)
                requests[i].model = it->second * requests[i].model;
        return;
    }
}

/// Once the drawn pose is final: the disc's cover where it fits, else the lightest one-sided copy.
void ChooseDrawnShape(DrawRequest& request, const CameraView& view) {
    if (!request.mesh)
        return;
    if (request.disc && DiscImpostorFits(*request.disc, *request.mesh, request.model, view)) {
        request.mesh = request.disc->cover.get();
        return;
    }
    request.disc = nullptr;
    if (request.one_sided)
        request.mesh = ChooseOneSidedMesh(*request.one_sided, *request.mesh, request.model, view);
}

/// What of a static object goes into the static layer: its opaque mesh draws. Blended draws keep their
/// place over everything else; a disc impostor's shape follows the view.
bool IsStaticLayerDraw(const DrawRequest& request) {
    return request.kind == RenderBatch::Kind::InstancedMesh && request.mesh && !request.disc &&
           request.material && request.material->renderQueue() <= kLastOpaqueQueue;
}

CameraView ViewOf(const Camera& camera) {
    const Transform* t = camera.transform();
    return {t->position(), t->forward(), t->right(), t->up(), camera.orthographic};
}

}  // namespace

RenderSystem::RenderSystem(Window* window) {
    if (window)
        m_backend = GLRenderBackend::Create(*window);
    if (!m_backend) {
        Log::Info(window ? "Render: OpenGL unavailable, using the null back end"
                         : "Render: no window, using the null back end");
        m_backend = std::make_unique<NullRenderBackend>();
    }
}

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : m_backend(std::move(backend)) {
    if (!m_backend)
        m_backend = std::make_unique<NullRenderBackend>();
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::RequestScreenshot(std::string path) {
    m_screenshot_paths.push_back(std::move(path));
    m_capture_requested = true;
}

void RenderSystem::Render() {
    m_stats = FrameStats{};
    if (m_skip_undrawn_frames && !m_backend->draws()) {
        FinishFrame();  // a requested capture ends empty, as it would with the frame built
        return;
    }
    Engine* engine = Engine::Current();
    const Scene* scene = engine ? &engine->scene() : nullptr;
    CollectPoseCorrections(scene, engine ? static_cast<float>(engine->fixedStepFraction()) : 1.0f,
                           m_corrections);
    m_backend->BeginFrame(Screen::width(), Screen::height());
    for (Camera* camera : Camera::allCameras()) {
        if (!camera->isActiveAndEnabled() || camera->gameObject()->scene() != scene)
            continue;
        DrawCamera(*camera, scene);
    }
    FinishFrame();
}

void RenderSystem::DrawCamera(Camera& camera, const Scene* scene) {
    BuildDrawList(camera, scene, m_draws, &m_corrections);
    CameraPass pass;
    pass.viewport = camera.pixelRect();
    pass.clear_flags = camera.clearFlags;
    pass.background = camera.backgroundColor;
    pass.sky_top = RenderSettings::skyTopColor();
    pass.sky_horizon = RenderSettings::skyHorizonColor();
    pass.view_projection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    pass.camera_position = camera.transform()->position();
    pass.ambient = RenderSettings::ambientLight();
    pass.environment_top = RenderSettings::environmentTopColor();
    pass.environment_bottom = RenderSettings::environmentBottomColor();
    // The scene's first light is the key, its second the fill.
    int lights = 0;
    for (Light* light : Light::allLights()) {
        if (light->gameObject()->scene() != scene)
            continue;
        if (lights == 0) {
            pass.light_direction = light->transform()->forward();
            pass.light_color = light->color * light->intensity;
        } else {
            pass.fill_direction = light->transform()->forward();
            pass.fill_color = light->color * light->intensity;
        }
        if (++lights == 2)
            break;
    }
    pass.draws = &m_draws;
    pass.overlay = &camera.overlay();
    m_backend->DrawCamera(pass);

    ++m_stats.cameras;
    for (const RenderBatch& b : m_draws.batches) {
        if (b.kind == RenderBatch::Kind::InstancedMesh) {
            ++m_stats.mesh_batches;
            m_stats.instances += static_cast<int>(b.count);
            if (b.disc)
                m_stats.disc_instances += static_cast<int>(b.count);
        } else {
            ++m_stats.dynamic_batches;
        }
    }
    m_stats.overlay_batches += static_cast<int>(camera.overlay().batches().size());
    m_stats.draw_calls = m_stats.mesh_batches + m_stats.dynamic_batches + m_stats.overlay_batches;
}

void RenderSystem::FinishFrame() {
    if (m_capture_requested) {
        m_capture_requested = false;
        FrameImage image;
        if (m_backend->ReadFrame(image))
            m_capture = std::move(image);
        else
            m_capture = FrameImage{};
        for (const std::string& path : m_screenshot_paths)
            if (!m_capture.empty())
                m_capture.SavePng(path);
        m_screenshot_paths.clear();
    }
    m_backend->Present();
}

void RenderSystem::CollectPoseCorrections(const Scene* scene, float fraction, PoseCorrections& out) {
    out.clear();
    Matrix4x4 correction;
    for (const InterpolatedPose* pose : InterpolatedPose::all())
        if (pose && pose->gameObject()->scene() == scene && pose->DrawCorrection(fraction, correction))
            out[pose->transform()] = correction;
}

void RenderSystem::BuildDrawList(const Camera& camera, const Scene* scene, CameraDrawList& out,
                                 const PoseCorrections* corrections) {
    out.Clear();
    CameraView view = ViewOf(camera);
    // The requests and their sort order are scratch kept between frames (per thread, since tests may
    // build lists on several), so a frame reuses the last frame's capacity instead of growing anew.
    thread_local std::vector<DrawRequest> requests;
    requests.clear();
    const bool correcting = corrections && !corrections->empty();
    for (const Renderer* r : Renderer::allRenderers()) {
        if (!r)
            continue;
        GameObject* go = r->gameObject();
        if (!go || go->scene() != scene || !InMask(camera.cullingMask, go->layer()))
            continue;
        const size_t first = requests.size();
        r->Submit(view, requests);
        if (correcting)
            CorrectDrawnPose(*r, *corrections, requests, first);
        for (size_t i = first; i < requests.size(); ++i) {
            ChooseDrawnShape(requests[i], view);
            requests[i].is_static = go->isStatic && IsStaticLayerDraw(requests[i]);
        }
    }
    // Opaque draws of static objects come first (the static layer a back end may keep between frames),
    // then the other opaque queues; within each, draws sort by state so equal draws meet, then near to
    // far so that what is in front fills the depth buffer first and hides the rest cheaply. Blended
    // queues sort by order, then far to near. Each request's state is worked out once, not in every
    // comparison.
    struct Sorted {
        const DrawRequest* request;
        decltype(StateKey(std::declval<const DrawRequest&>())) state;
        int queue;
        bool blended;
        bool mirrored;
        bool is_static;
    };
    thread_local std::vector<Sorted> order;
    order.clear();
    order.reserve(requests.size());
    for (const DrawRequest& r : requests) {
        if (!r.material)
            continue;
        const int queue = r.material->renderQueue();
        const bool mirrored = r.kind == RenderBatch::Kind::InstancedMesh && Determinant3(r.model) < 0;
        order.push_back({&r, StateKey(r), queue, queue > kLastOpaqueQueue, mirrored, r.is_static});
    }
    std::stable_sort(order.begin(), order.end(), [](const Sorted& a, const Sorted& b) {
        if (a.blended != b.blended)
            return !a.blended;
        if (a.is_static != b.is_static)
            return a.is_static;
        if (a.queue != b.queue)
            return a.queue < b.queue;
        if (!a.blended) {
            if (a.state != b.state)
                return a.state < b.state;
            return a.request->view_depth < b.request->view_depth;
        }
        if (a.request->sorting_order != b.request->sorting_order)
            return a.request->sorting_order < b.request->sorting_order;
        return a.request->view_depth > b.request->view_depth;
    });

    const Sorted* last_sorted = nullptr;
    for (const Sorted& sorted : order) {
        const DrawRequest* r = sorted.request;
        const bool mirrored = sorted.mirrored;
        if (r->kind == RenderBatch::Kind::Dynamic) {
            last_sorted = nullptr;
            if (r->quads.empty())
                continue;
            RenderBatch b;
            b.kind = RenderBatch::Kind::Dynamic;
            b.material = r->material;
            b.first = out.dynamic_vertices.size();
            b.count = r->quads.size();
            out.dynamic_vertices.insert(out.dynamic_vertices.end(), r->quads.begin(), r->quads.end());
            out.batches.push_back(b);
            continue;
        }
        const bool joins = last_sorted && !out.batches.empty() &&
                           out.batches.back().kind == RenderBatch::Kind::InstancedMesh &&
                           last_sorted->is_static == sorted.is_static && last_sorted->state == sorted.state;
        last_sorted = &sorted;
        if (!joins) {
            RenderBatch b;
            b.kind = RenderBatch::Kind::InstancedMesh;
            b.mesh = r->mesh;
            b.submesh = r->submesh;
            b.material = r->material;
            b.mirrored = mirrored;
            b.disc = r->disc;
            b.is_static = sorted.is_static;
            b.first = out.instances.size();
            out.batches.push_back(b);
        }
        out.instances.push_back(MakeInstance(r->model, *r->material));
        ++out.batches.back().count;
    }
}

}  // namespace engine
