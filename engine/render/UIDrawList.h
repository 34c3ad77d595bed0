#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

/// One vertex of a 2D overlay quad, in screen pixels (origin bottom-left, as screen points are).
struct UIVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

/// The overlay shader's moving highlight (the flow light): a slanted bright band placed at `offset`
/// (0..1) along a sprite and added to its colour times `power`, only where the sprite's texels are
/// opaque, so the band takes the sprite's own shape. `rect` is the sprite's rectangle within its
/// texture (x offset, y offset, width, height as fractions; y from the bottom), which maps texture
/// coordinates into the sprite's own 0..1 square. A power of 0 draws no band.
struct UIFlowLight {
    static constexpr const char* kOffset = "_FlowLightOffset";
    static constexpr const char* kPower = "_FlowLightPower";
    static constexpr const char* kWidthRate = "_WidthRate";
    static constexpr const char* kHeightRate = "_HeightRate";
    static constexpr const char* kXOffset = "_XOffset";
    static constexpr const char* kYOffset = "_YOffset";

    Vector4 rect{0.0f, 0.0f, 1.0f, 1.0f};
    float offset = 0.0f;
    float power = 0.0f;

    bool active() const { return power > 0.0f && rect.z > 0.0f && rect.w > 0.0f; }
    bool operator==(const UIFlowLight&) const = default;
};

/// A run of quads sharing a texture, a clip rectangle and a flow light. `clip` is in screen pixels;
/// `soft_edge` fades alpha to zero over that many pixels inside the clip edges (0: hard clip).
struct UIDrawBatch {
    std::shared_ptr<Texture> texture;
    Rect clip;
    bool clipped = false;
    Vector2 soft_edge;
    UIFlowLight flow_light;
    size_t first_vertex = 0;  // four vertices per quad: bottom-left, top-left, top-right, bottom-right
    size_t vertex_count = 0;
};

/// The 2D overlay a camera draws after its 3D content, in submission order (later quads on top).
/// The UI kit refills it every frame; the renderer draws it.
class UIDrawList {
public:
    void Clear() {
        m_vertices.clear();
        m_batches.clear();
    }
    /// Adds one quad; consecutive quads with the same texture, clip and flow light share a batch.
    void AddQuad(const std::shared_ptr<Texture>& texture, const UIVertex corners[4],
                 const Rect* clip = nullptr, Vector2 soft_edge = {}, const UIFlowLight& flow_light = {});
    const std::vector<UIVertex>& vertices() const { return m_vertices; }
    const std::vector<UIDrawBatch>& batches() const { return m_batches; }
    bool empty() const { return m_vertices.empty(); }

private:
    std::vector<UIVertex> m_vertices;
    std::vector<UIDrawBatch> m_batches;
};

}  // namespace engine
