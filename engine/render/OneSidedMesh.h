#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Mesh;
struct CameraView;

/// A copy of a mesh without the triangles that face away from `axis` (in the mesh's own space), for
/// views from that side: a coin seen from above never shows its underside, yet every underside vertex
/// would be transformed and every underside triangle set up before culling throws it away. The copy is
/// drawn only where the camera's position makes each left-out triangle a back face for certain, so the
/// picture is the same as with the whole mesh.
struct OneSidedMesh {
    std::shared_ptr<Mesh> mesh;  // the triangles kept (same sub-meshes), only the vertices they use
    uint64_t source_id = 0;      // the mesh it was made from (another drawn mesh never uses it)
    uint64_t source_version = 0;
    Vector3 axis;           // unit, mesh space: the side the camera has to be on
    float cos_tilt = 1.0f;  // the widest angle between a left-out face's normal and -axis
    float sin_tilt = 0.0f;
    float radius = 0.0f;  // the farthest corner of a left-out face from the mesh's origin
};

/// The copy of `source` without the faces whose normals lie within `max_tilt_degrees` of `-axis`;
/// nothing when no face is left out (or every face would be).
std::optional<OneSidedMesh> MakeOneSidedMesh(const Mesh& source, Vector3 axis, float max_tilt_degrees);

/// Whether every face that `variant` leaves out is a back face for `view` when the mesh is drawn with
/// `model` (any affine transform, mirrored ones too: culling follows the winding the transform gives).
bool HidesOnlyBackFaces(const OneSidedMesh& variant, const Matrix4x4& model, const CameraView& view);

/// The first of `variants` made from `drawn` that hides only back faces for this draw, else `drawn`.
const Mesh* ChooseOneSidedMesh(const std::vector<OneSidedMesh>& variants, const Mesh& drawn,
                               const Matrix4x4& model, const CameraView& view);

}  // namespace engine
