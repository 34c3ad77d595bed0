#pragma once
#include <memory>

#include "engine/render/Mesh.h"

namespace engine {

/// Generates the geometry of the built-in shapes (see `PrimitiveType` for their sizes).
class MeshBuilder {
public:
    static std::shared_ptr<Mesh> Build(PrimitiveType type);

private:
    static std::shared_ptr<Mesh> Cube();
    static std::shared_ptr<Mesh> Sphere(int segments, int rings);
    static std::shared_ptr<Mesh> Cylinder(int segments);
    static std::shared_ptr<Mesh> Capsule(int segments, int rings);
    static std::shared_ptr<Mesh> Plane(int cells);
    static std::shared_ptr<Mesh> Quad();
};

}  // namespace engine
