#pragma once
#include <memory>

#include "engine/render/DiscImpostor.h"
#include "engine/render/Mesh.h"
#include "engine/render/OneSidedMesh.h"
#include "engine/render/Renderer.h"

namespace engine {

/// Draws a mesh with its materials (one per sub-mesh; the last one repeats). The mesh is its own `mesh`
/// when set, else the `MeshFilter`'s on the same object. Renderers sharing a mesh and an equal material
/// state (shader, texture, queue) are drawn instanced in one call, each with its own colour.
class MeshRenderer : public Renderer {
    DECLARE_COMPONENT(MeshRenderer)

public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material = nullptr);

    std::shared_ptr<Mesh> mesh;
    /// Lighter copies of the drawn mesh for views from one side (`MakeOneSidedMesh`), tried in order;
    /// each is used only for draws where everything it leaves out is a back face.
    std::vector<OneSidedMesh> oneSidedMeshes;
    /// The drawn mesh as an analytic thick disc, used for draws where it fits (`DiscImpostorFits`).
    std::shared_ptr<const DiscImpostor> discImpostor;

    /// The mesh drawn: `mesh`, or the sibling MeshFilter's.
    Mesh* drawnMesh() const;

    Bounds bounds() const override;
    void Submit(const CameraView& view, std::vector<DrawRequest>& out) const override;
};

/// An object carrying a MeshRenderer with a built-in shape and the given material (a primitive, as the
/// editor's "create primitive" makes; no collider: physics adds its own).
GameObject* CreatePrimitiveObject(Scene& scene, PrimitiveType type, std::shared_ptr<Material> material,
                                  std::string name = {}, Transform* parent = nullptr);

}  // namespace engine
