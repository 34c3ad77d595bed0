/*
 * Rebuilds the overlay draw list of each UI camera from the widgets its culling mask selects.
 * Widgets are sorted by panel and depth, then each one fills a shared geometry buffer, whose
 * vertices are projected to screen pixels and added as quads. Clipping panels above a widget
 * narrow the area it may draw in, and their screen rectangles are cached for the length of one
 * rebuild. With overlay building switched off, the cameras are only synchronised.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/UIDrawList.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIHierarchy.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace engine {
namespace {

struct Clip {
    Rect rect;
    Vector2 soft;
};

// World (or, premultiplied by a local-to-world matrix, local) points to screen pixels in one product.
struct ScreenProjection {
    Matrix4x4 view_projection;
    Rect viewport;

    explicit ScreenProjection(const Camera& cam)
        : view_projection(cam.projectionMatrix() * cam.worldToCameraMatrix()), viewport(cam.pixelRect()) {}
    static Vector2 Apply(const Matrix4x4& m, const Rect& viewport, const Vector3& p) {
        Vector4 clip = m * Vector4{p.x, p.y, p.z, 1.0f};
        // A zero w would divide by zero, so it is treated as 1. After the division -1 to 1 spans
        // the viewport: 0.5 in a viewport 800 wide starting at 0 lands at 600.
        float w = clip.w != 0.0f ? clip.w : 1.0f;
        return {viewport.x + (clip.x / w + 1.0f) * 0.5f * viewport.width,
                viewport.y + (clip.y / w + 1.0f) * 0.5f * viewport.height};
    }
    Vector2 operator()(const Vector3& world) const { return Apply(view_projection, viewport, world); }
};

// The flow light a widget's quads draw with: its material's values once its render hook has run.
UIFlowLight FlowLightOf(UIWidget& widget) {
    Material* material = widget.material.get();
    if (!material)
        return {};
    // The hook must run before the values are read, as it may set them on the material; read
    // earlier, they would lag behind.
    if (widget.onRender)
        widget.onRender(*material);
    UIFlowLight flow;
    flow.rect = {material->GetFloat(UIFlowLight::kXOffset), material->GetFloat(UIFlowLight::kYOffset),
                 material->GetFloat(UIFlowLight::kWidthRate), material->GetFloat(UIFlowLight::kHeightRate)};
    flow.offset = material->GetFloat(UIFlowLight::kOffset);
    flow.power = material->GetFloat(UIFlowLight::kPower);
    return flow;
}

Rect ScreenBounds(const ScreenProjection& cam, const std::array<Vector3, 4>& world) {
    // The limits start inverted, so the first point replaces them. The result is an upright box,
    // so a rotated panel gets the rectangle enclosing its corners.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& w : world) {
        Vector2 s = cam(w);
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that don't meet give a size of 0 instead of a negative one, which `Rebuild` takes
    // as nothing to draw. Spans of 0 to 100 and 60 to 200 leave 60 to 100.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The combined clip of every clipping panel at or above `object` (none when nothing clips).
std::optional<Clip> ClipFor(const ScreenProjection& cam, GameObject* object,
                            std::map<const UIPanel*, Clip>& cache) {
    std::optional<Clip> clip;
    // The walk starts at the object itself and goes up, so the first clipping panel found is the
    // innermost.
    for (GameObject* g = object; g; g = g->parent()) {
        auto* panel = g->GetComponent<UIPanel>();
        if (!panel || !panel->hasClipping())
            continue;
        auto it = cache.find(panel);
        if (it == cache.end()) {
            // The softness is given in the panel's own units, so it is scaled like the panel; the
            // absolute value keeps a mirrored panel from giving a negative width.
            Vector3 scale = panel->transform()->lossyScale();
            Clip c{ScreenBounds(cam, panel->worldCorners()),
                   {panel->clipSoftness.x * std::fabs(scale.x), panel->clipSoftness.y * std::fabs(scale.y)}};
            it = cache.emplace(panel, c).first;
        }
        // The cached clip is copied, so narrowing it for this widget leaves the cache unchanged
        // for others under the same panel.
        if (!clip)
            clip = it->second;
        else
            clip->rect = Intersect(clip->rect, it->second.rect);  // the innermost panel's soft edge is kept
    }
    return clip;
}

struct Entry {
    UIWidget* widget;
    int panel_depth;
    size_t panel_order;
    size_t order;
};

}  // namespace

void UISystem::Render() {
    for (UICamera* camera : UICamera::list()) {
        if (m_build_overlays)
            Rebuild(*camera);
        else
            camera->SyncCamera();
    }
}

void UISystem::Rebuild(UICamera& camera) {
    Camera* cam = camera.cachedCamera();
    // Returns before the list is cleared, so a camera whose object has no scene keeps the overlay
    // it had.
    if (!cam || !camera.gameObject()->scene())
        return;
    UIDrawList& list = cam->overlay();
    list.Clear();
    // Comes before the culling mask and the matrices are read, so changes it makes to the camera
    // apply to this rebuild.
    camera.SyncCamera();
    std::vector<UIWidget*> widgets =
        UIHierarchy::Collect<UIWidget>(*camera.gameObject()->scene(), cam->cullingMask);
    std::map<const UIPanel*, size_t> panel_order;
    std::vector<Entry> entries;
    for (size_t i = 0; i < widgets.size(); ++i) {
        UIWidget* w = widgets[i];
        if (!w->enabled())
            continue;
        UIPanel* panel = w->panel();
        // Numbers the panels in the order they are first met; `emplace` leaves a known panel's
        // number alone. Widgets without a panel share the null key and count as depth 0.
        size_t po = panel_order.emplace(panel, panel_order.size()).first->second;
        entries.push_back({w, panel ? panel->depth : 0, po, i});
    }
    // The panel number separates panels of equal depth, so their widgets don't interleave whatever
    // their own depths. Being stable, the sort leaves widgets that tie on all three keys in the
    // order they were collected.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.panel_depth != b.panel_depth)
            return a.panel_depth < b.panel_depth;
        if (a.panel_order != b.panel_order)
            return a.panel_order < b.panel_order;
        return a.widget->depth() < b.widget->depth();
    });
    // Holds rectangles in this camera's screen pixels, so it must not outlive the call or serve
    // another camera.
    std::map<const UIPanel*, Clip> clip_cache;
    ScreenProjection projection(*cam);
    UIGeometry geometry;
    for (const Entry& e : entries) {
        UIWidget* w = e.widget;
        // Skipped before filling, so an almost invisible widget costs no geometry and its render
        // hook doesn't run.
        if (w->finalAlpha() < 0.001f)
            continue;
        std::optional<Clip> clip = ClipFor(projection, w->gameObject(), clip_cache);
        if (clip && (clip->rect.width <= 0.0f || clip->rect.height <= 0.0f))
            continue;
        // The buffer is reused from widget to widget; without clearing, earlier quads would be
        // drawn again with this widget's texture.
        geometry.Clear();
        w->Fill(geometry);
        std::shared_ptr<Texture> texture = w->mainTexture();
        const UIFlowLight flow = FlowLightOf(*w);
        // The vertices are in the widget's local space; joining the matrices once per widget
        // leaves one product per vertex.
        Matrix4x4 local_to_screen = projection.view_projection * w->transform()->localToWorldMatrix();
        // The condition also copes with an empty buffer and ignores an incomplete last group: of
        // 10 vertices, the first 8 are used.
        for (size_t q = 0; q + 3 < geometry.verts.size(); q += 4) {
            UIVertex corners[4];
            // The box around the projected corners serves the clip test below, where a minimum
            // size of 0.001 gives even a flat quad some area to overlap with.
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            for (size_t k = 0; k < 4; ++k) {
                Vector2 s =
                    ScreenProjection::Apply(local_to_screen, projection.viewport, geometry.verts[q + k]);
                corners[k] = {{s.x, s.y}, geometry.uvs[q + k], geometry.cols[q + k]};
                x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x),
                y1 = std::max(y1, s.y);
            }
            // Quads wholly outside the clip rectangle are left out of the list.
            if (clip &&
                !clip->rect.Overlaps(Rect{x0, y0, std::max(x1 - x0, 1e-3f), std::max(y1 - y0, 1e-3f)}))
                continue;
            if (clip)
                list.AddQuad(texture, corners, &clip->rect, clip->soft, flow);
            else
                list.AddQuad(texture, corners, nullptr, {}, flow);
        }
    }
}

}  // namespace engine
