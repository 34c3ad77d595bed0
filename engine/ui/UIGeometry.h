#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Quads a widget fills in its own local space (four vertices each: bottom-left, top-left, top-right,
/// bottom-right). Texture coordinates: u to the right, v = 0 at pixel row 0 of the texture (its top row),
/// growing downwards.
struct UIGeometry {
    std::vector<Vector3> verts;
    std::vector<Vector2> uvs;
    std::vector<Color> cols;

    void Clear() {
        verts.clear();
        uvs.clear();
        cols.clear();
    }
    size_t quad_count() const { return verts.size() / 4; }
    /// Adds the quad (x0, y0)-(x1, y1) showing the texture rectangle (u0, v_top)-(u1, v_bottom).
    void AddQuad(float x0, float y0, float x1, float y1, float u0, float v_bottom, float u1, float v_top,
                 const Color& color) {
        verts.insert(verts.end(), {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
        uvs.insert(uvs.end(), {{u0, v_bottom}, {u0, v_top}, {u1, v_top}, {u1, v_bottom}});
        cols.insert(cols.end(), {color, color, color, color});
    }
};

}  // namespace engine
