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

/// A run of quads sharing a texture and a clip rectangle. `clip` is in screen pixels; `soft_edge`
/// fades alpha to zero over that many pixels inside the clip edges (0: hard clip).
struct UIDrawBatch {
    std::shared_ptr<Texture> texture;
    Rect clip;
    bool clipped = false;
    Vector2 soft_edge;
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
    /// Adds one quad; consecutive quads with the same texture and clip share a batch.
    void AddQuad(const std::shared_ptr<Texture>& texture, const UIVertex corners[4],
                 const Rect* clip = nullptr, Vector2 soft_edge = {});
    const std::vector<UIVertex>& vertices() const { return m_vertices; }
    const std::vector<UIDrawBatch>& batches() const { return m_batches; }
    bool empty() const { return m_vertices.empty(); }

private:
    std::vector<UIVertex> m_vertices;
    std::vector<UIDrawBatch> m_batches;
};

}  // namespace engine
