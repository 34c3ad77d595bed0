/*
 * Builds small meshes with the assembler and checks winding, bounds, dropped triangles and submesh
 * ranges. Shapes and loose triangles collect in the assembler, and Build turns them into the mesh
 * that the tests read back.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/MeshAssembler.h"

namespace engine {
namespace {

/// Every triangle of a convex mesh around `centre` winds clockwise seen from outside: its
/// Cross(b - a, c - a) points away from the centre.
int InwardTriangles(const Mesh& mesh, Vector3 centre) {
    int inward = 0;
    const auto& v = mesh.vertices();
    for (size_t s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& t = mesh.GetTriangles(s);
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            const Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
            const Vector3 out = (a + b + c) / 3.0f - centre;
            // The direction from the centre to the triangle's midpoint stands for outward, which
            // holds only for convex shapes. A triangle without area gives 0 and is counted as a
            // fault too.
            if (Vector3::Dot(Vector3::Cross(b - a, c - a), out) <= 0.0f)
                ++inward;
        }
    }
    return inward;
}

TEST(MeshAssemblerTest, ShapesWindOutwardAndFillTheirBounds) {
    struct Case {
        const char* name;
        void (*build)(MeshAssembler&);
        Vector3 size;
    } cases[] = {
        {"box",
         [](MeshAssembler& m) {
             m.Box({1, 2, 3}, {2, 1, 0.5f});
         },
         {2, 1, 0.5f}},
        {"bevelled box",
         [](MeshAssembler& m) {
             m.BevelledBox({1, 2, 3}, {2, 1, 0.5f}, 0.1f);
         },
         {2, 1, 0.5f}},
        {"lathe",
         [](MeshAssembler& m) {
             m.Lathe(
                 {{0, 1, {0, 1}, 0}, {1, 0.5f, {1, 1}, 0.5f}, {1, -0.5f, {1, -1}, 0.5f}, {0, -1, {0, -1}, 1}},
                 24);
         },
         {2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshAssembler m;
        c.build(m);
        auto mesh = m.Build(c.name);
        EXPECT_GT(mesh->GetTriangles(0).size(), 0u);
        const Vector3 centre = mesh->bounds().center;
        EXPECT_EQ(InwardTriangles(*mesh, centre), 0);
        // The 2% leaves room for the round shape: a ring of 24 points can miss an axis by up to
        // 7.5 degrees, and cos 7.5 is about 0.991.
        EXPECT_NEAR(mesh->bounds().size().x, c.size.x, c.size.x * 0.02f);
        EXPECT_NEAR(mesh->bounds().size().y, c.size.y, 1e-4f);
        EXPECT_NEAR(mesh->bounds().size().z, c.size.z, c.size.z * 0.02f);
    }
}

TEST(MeshAssemblerTest, TriangleOrderFollowsTheVertexNormalsAndDegenerateOnesAreDropped) {
    MeshAssembler m;
    // Listed anticlockwise seen from +y, with normals up: stored clockwise seen from +y.
    uint32_t a = m.AddVertex({0, 0, 0}, Vector3::up()), b = m.AddVertex({1, 0, 0}, Vector3::up()),
             c = m.AddVertex({0, 0, 1}, Vector3::up());
    // As listed, Cross(b - a, c - a) is (0, -1, 0), against the normals, so the assembler has to
    // swap two corners.
    m.AddTriangle(a, b, c);
    // Two equal corners span no area; the index count below stays at 3 because this one is
    // dropped.
    m.AddTriangle(a, a, b);
    auto mesh = m.Build("one");
    ASSERT_EQ(mesh->GetTriangles(0).size(), 3u);
    const auto& t = mesh->GetTriangles(0);
    const auto& v = mesh->vertices();
    EXPECT_GT(Vector3::Cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]).y, 0.0f);
}

TEST(MeshAssemblerTest, SubmeshesKeepTheirOwnTriangles) {
    MeshAssembler m;
    m.Quad({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    // Shapes added from here on go into the second submesh.
    m.NextSubmesh();
    m.Box({0, 0, 2}, {1, 1, 1});
    auto mesh = m.Build("two");
    ASSERT_EQ(mesh->subMeshCount(), 2u);
    EXPECT_EQ(mesh->GetTriangles(0).size(), 6u);
    EXPECT_EQ(mesh->GetTriangles(1).size(), 36u);
    // Two triangles from the quad and twelve from the box: the count spans the submeshes and still
    // holds after Build.
    EXPECT_EQ(m.triangleCount(), 14u);
}

}  // namespace
}  // namespace engine
