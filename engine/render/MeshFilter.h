#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

/// Holds the mesh that the `MeshRenderer` on the same object draws.
class MeshFilter : public Component {
    DECLARE_COMPONENT(MeshFilter)

public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : sharedMesh(std::move(mesh)) {}

    std::shared_ptr<Mesh> sharedMesh;
};

}  // namespace engine
