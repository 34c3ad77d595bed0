#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DiscImpostor.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/OneSidedMesh.h"

namespace engine {

/// Per-instance data of an instanced mesh draw, laid out as the GL back end's vertex attributes.
struct InstanceData {
    float model[16];   // object to world, column-major
    float normal[12];  // inverse-transpose of the model's 3x3, three columns padded to vec4
    float color[4];    // the material's "_Color"
    // The material's lighting terms: specular, shininess, emission, rim; metallic, bump, reflection, 0.
    float surface[8];
};

/// A vertex of camera-facing geometry built on the CPU (particles): world position, uv, colour.
struct DynamicVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

/// What one camera draws of the scene, ready for a back end: batches in draw order over shared
/// instance and vertex arrays. Built the same way for every back end, so the null back end reports the
/// same draw-call counts as the GL one.
struct RenderBatch {
    enum class Kind { InstancedMesh, Dynamic };
    Kind kind = Kind::InstancedMesh;
    const Mesh* mesh = nullptr;
    size_t submesh = 0;
    const Material* material = nullptr;  // shader, texture, queue; colour comes per instance
    bool mirrored = false;               // negative-determinant transforms flip the front-face winding
    const DiscImpostor* disc = nullptr;  // the mesh is this disc's cover: ray-cast per pixel
    /// Opaque draws of static objects (`GameObject::isStatic`): they come before every other batch, so
    /// a back end may keep what they paint while nothing about them changes.
    bool is_static = false;
    size_t first = 0;  // first instance (mesh) or first vertex (dynamic, six per quad)
    size_t count = 0;
};

struct CameraDrawList {
    std::vector<RenderBatch> batches;
    std::vector<InstanceData> instances;
    std::vector<DynamicVertex> dynamic_vertices;
    void Clear() {
        batches.clear();
        instances.clear();
        dynamic_vertices.clear();
    }
};

/// The view a renderer submits against: where the camera is and how it faces (for sorting and billboards).
struct CameraView {
    Vector3 position;
    Vector3 forward;
    Vector3 right;
    Vector3 up;
    bool orthographic = false;  // the eye is infinitely far back along -forward
};

/// One submitted draw before batching.
struct DrawRequest {
    RenderBatch::Kind kind = RenderBatch::Kind::InstancedMesh;
    const Mesh* mesh = nullptr;
    size_t submesh = 0;
    const Material* material = nullptr;
    Matrix4x4 model;
    int sorting_order = 0;
    float view_depth = 0.0f;  // distance along the camera's forward axis, for blended sorting
    /// Lighter copies of `mesh` for views from one side, chosen once the drawn pose is final.
    const std::vector<OneSidedMesh>* one_sided = nullptr;
    /// The disc that may stand for `mesh` (drawn as its cover where it fits, see `DiscImpostorFits`);
    /// null once the draw keeps the mesh.
    const DiscImpostor* disc = nullptr;
    bool is_static = false;            // an opaque mesh draw of a static object, without a disc
    std::vector<DynamicVertex> quads;  // dynamic geometry, six vertices per quad
};

}  // namespace engine
