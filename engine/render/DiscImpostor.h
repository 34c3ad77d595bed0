#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"

namespace engine {

class Mesh;
struct CameraView;

/// The geometry a disc impostor draws (see `DiscImpostor::cover`).
std::shared_ptr<Mesh> NewDiscImpostorCover();

/// A thick disc (a coin) drawn as a few flat pieces instead of its mesh: the vertex program lays an
/// octagon round the disc in its face toward the eye and hangs walls from the octagon's edges on the
/// eye's side down to the other face, which together cover the silhouette; the fragment program casts
/// the pixel's ray against the disc (that face, then the edge) and shades the hit as the mesh would
/// shade it there. A software rasteriser pays per triangle and for the partly covered blocks of small
/// triangles, so a field of coins costs a fraction of their meshes; the outline is exactly round.
///
/// The disc lies in its mesh's xz plane, centred on the origin, faces up and down. The depth written is
/// the covering piece's: exact on the face, on the edge band the plane touching the edge nearby (at most
/// 8 % of the radius in front of it).
struct DiscImpostor {
    // An octagon and the walls hanging from its edges toward the eye, whose corners the vertex program
    // places; one per disc shape, so batches (which join draws of one mesh) never mix shapes.
    std::shared_ptr<Mesh> cover = NewDiscImpostorCover();
    uint64_t source_id = 0;  // the mesh it stands for (another drawn mesh never uses it)
    uint64_t source_version = 0;

    float radius = 0.5f;
    float half_thickness = 0.05f;  // face planes at +-this
    // Face shading: the mesh's normals (radial, up) at the rings of its profile, in fractions of the
    // radius: flat up to `field_radius`, turning to `border_normal` at `border_radius` and to
    // `rim_normal` at the edge, linearly in between as the mesh interpolates them.
    float field_radius = 0.78f;
    float border_radius = 0.82f;
    Vector2 border_normal{0.0f, 1.0f};
    Vector2 rim_normal{0.0f, 1.0f};
    // Texture: the face at (x, z) in radii maps to (u0 + x * su, v0 + z * sv), x mirrored for the
    // bottom face; the edge maps u once round (from +x toward +z) and v from `edge_v_bottom` to
    // `edge_v_top` over +-`edge_half_height`.
    Vector4 face_uv{0.5f, 0.5f, 0.5f, 0.5f};  // u0, su, v0, sv
    float edge_v_bottom = 0.0f;
    float edge_v_top = 1.0f;
    float edge_half_height = 0.05f;

    /// Widest angle between the disc's axis and the direction to the eye at which the cover is drawn;
    /// a disc seen closer to edge-on draws its mesh.
    float max_view_angle_degrees = 70.0f;
};

/// Whether `disc` may stand for `drawn` in this draw: made from it, a perspective view, a pose that
/// keeps circles round (rotation, uniform scale and translation, not mirrored), and the eye outside the
/// face planes within the widest angle of the axis.
bool DiscImpostorFits(const DiscImpostor& disc, const Mesh& drawn, const Matrix4x4& model,
                      const CameraView& view);

}  // namespace engine
