/*
 * Turns an object's mesh, materials and transform into one draw request per non-empty sub-mesh.
 * Submit and bounds both take the mesh from drawnMesh, so they agree on what is drawn. Requests
 * point to the mesh, material and variants without owning them, so those must outlive the
 * requests.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace engine {
namespace {
const Material& DefaultMaterial() {
    // Created on first use and kept until exit, so requests may hold its address.
    static const std::shared_ptr<Material> fallback =
        Material::Create(ShaderType::Lit, Color::white(), "Default");
    return *fallback;
}
}  // namespace

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh_, std::shared_ptr<Material> material)
    : mesh(std::move(mesh_)) {
    if (material)
        set_sharedMaterial(std::move(material));
}

Mesh* MeshRenderer::drawnMesh() const {
    if (mesh)
        return mesh.get();
    // Consulted only when the renderer has no mesh of its own; a filter with an empty sharedMesh
    // also yields null.
    if (auto* filter = GetComponent<MeshFilter>())
        return filter->sharedMesh.get();
    return nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = drawnMesh();
    const Matrix4x4& world = transform()->localToWorldMatrix();
    if (!m)
        return Bounds(world.MultiplyPoint3x4(Vector3::zero()), Vector3::zero());
    const Bounds& local = m->bounds();
    Bounds out(world.MultiplyPoint3x4(local.center), Vector3::zero());
    Vector3 lo = local.min(), hi = local.max();
    // Under rotation any corner can become an extreme, so all eight are tested. The bits of i
    // choose them: i = 5 takes high x, low y, high z.
    for (int i = 0; i < 8; ++i)
        out.Encapsulate(
            world.MultiplyPoint3x4({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
    return out;
}

void MeshRenderer::Submit(const CameraView& view, std::vector<DrawRequest>& out) const {
    const Mesh* m = drawnMesh();
    if (!m || m->vertices().empty())
        return;
    const Matrix4x4& world = transform()->localToWorldMatrix();
    Vector3 centre = world.MultiplyPoint3x4(m->bounds().center);
    float depth = Vector3::Dot(centre - view.position, view.forward);
    const auto& mats = sharedMaterials();
    for (size_t i = 0; i < m->subMeshCount(); ++i) {
        if (m->GetTriangles(i).empty())
            continue;
        // Testing for empty first keeps size() - 1 from wrapping. With two materials, sub-mesh 3
        // uses material 1.
        const Material* mat = mats.empty() ? nullptr : mats[std::min(i, mats.size() - 1)].get();
        DrawRequest r;
        r.mesh = m;
        r.submesh = i;
        r.material = mat ? mat : &DefaultMaterial();
        r.model = world;
        r.sorting_order = sortingOrder;
        r.view_depth = depth;
        r.one_sided = oneSidedMeshes.empty() ? nullptr : &oneSidedMeshes;
        r.disc = discImpostor.get();
        out.push_back(std::move(r));
    }
}

GameObject* CreatePrimitiveObject(Scene& scene, PrimitiveType type, std::shared_ptr<Material> material,
                                  std::string name, Transform* parent) {
    // Indexed by the enumerator's value, so the order must match PrimitiveType.
    static const char* kNames[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};
    GameObject* go =
        scene.CreateGameObject(name.empty() ? kNames[static_cast<int>(type)] : std::move(name), parent);
    // The mesh goes to the filter, so replacing its sharedMesh later changes what is drawn.
    go->AddComponent<MeshFilter>(Mesh::CreatePrimitive(type));
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->set_sharedMaterial(std::move(material));
    return go;
}

}  // namespace engine
