/*
 * Gathers 2D quads into one vertex list and groups neighbours with equal draw state into batches.
 * Each batch names its range in the shared vertices, so the two lists are only valid as a pair.
 * Only the newest batch can take a quad, which keeps submission order: textures A, B, A make three
 * batches.
 */
#include "engine/render/UIDrawList.h"

namespace engine {

void UIDrawList::AddQuad(const std::shared_ptr<Texture>& texture, const UIVertex corners[4], const Rect* clip,
                         Vector2 soft_edge, const UIFlowLight& flow_light) {
    const std::shared_ptr<Texture>& tex = texture ? texture : Texture::White();
    const bool clipped = clip != nullptr;
    // Quads without a visible band all draw alike, whatever their last band values were.
    const UIFlowLight flow = flow_light.active() ? flow_light : UIFlowLight{};
    const Rect clip_rect = clip ? *clip : Rect{};
    bool same =
        !m_batches.empty() && m_batches.back().texture == tex && m_batches.back().clipped == clipped &&
        (!clipped || (m_batches.back().clip.x == clip_rect.x && m_batches.back().clip.y == clip_rect.y &&
                      m_batches.back().clip.width == clip_rect.width &&
                      m_batches.back().clip.height == clip_rect.height)) &&
        m_batches.back().soft_edge == soft_edge && m_batches.back().flow_light == flow;
    if (!same) {
        UIDrawBatch batch;
        batch.texture = tex;
        batch.clip = clip_rect;
        batch.clipped = clipped;
        batch.soft_edge = soft_edge;
        batch.flow_light = flow;
        // Taken before the corners are pushed: after two quads a new batch starts at vertex 8.
        batch.first_vertex = m_vertices.size();
        m_batches.push_back(batch);
    }
    for (int i = 0; i < 4; ++i)
        m_vertices.push_back(corners[i]);
    m_batches.back().vertex_count += 4;
}

}  // namespace engine
