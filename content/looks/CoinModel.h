#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DiscImpostor.h"
#include "engine/render/OneSidedMesh.h"

namespace engine {
class Mesh;
}

namespace content::looks {

/// The coin's geometry: a thick disc with a bevelled rim, a raised border round each face and a
/// slightly sunken field inside it that carries the symbol. Faces map the square `kFaceRegion` of the
/// coin's texture (the bottom face mirrored, so its symbol reads the right way from below); the edge
/// maps the strip `kRimRegion` once around.
class CoinModel {
public:
    static constexpr int kTextureWidth = 256;
    static constexpr int kTextureHeight = 320;
    /// Texture rows of the face square and of the rim strip (a gap between them keeps mipmaps apart).
    static constexpr int kFaceRows = 256;
    static constexpr int kRimFirstRow = 264;
    /// Radii of the face's parts as fractions of the coin's radius.
    static constexpr float kFieldRadius = 0.78f;   // the sunken field ends here
    static constexpr float kBorderRadius = 0.82f;  // the raised border starts here
    static constexpr float kBevelStart = 0.94f;    // the bevel's depth: 6 % of the radius at most

    /// The mesh of a coin `diameter` across and `thickness` thick, centred on its origin with its faces
    /// up and down, in `segments` steps round (clamped to 24..48). Equal sizes share one mesh, so
    /// coins of a kind draw in one instanced call.
    static std::shared_ptr<engine::Mesh> Mesh(float diameter, float thickness, int segments = 24);

    /// Lighter copies of `Mesh(diameter, thickness, segments)` for a coin seen from one face's side,
    /// for `MeshRenderer::oneSidedMeshes`: without the whole other face (the camera well above the
    /// coin's plane), then without the other face's flat parts (the camera at a lower angle; the
    /// steep step round the field is kept), for the top and then for the bottom. Shared like the mesh.
    static const std::vector<engine::OneSidedMesh>& OneSidedMeshes(float diameter, float thickness,
                                                                   int segments = 24);

    /// `Mesh(diameter, thickness, segments)` as an analytic disc (`MeshRenderer::discImpostor`): the same
    /// normals by ring and the same texture mapping, the face plane halfway down the bevel. Shared.
    static std::shared_ptr<const engine::DiscImpostor> Impostor(float diameter, float thickness,
                                                                int segments = 24);

    /// Texture space (u, v) of the face point at (x, z) in units of the radius, as the mesh maps it.
    static engine::Vector2 FaceUV(float x, float z, bool bottom);

private:
    /// Heights of the profile for a coin of `radius` and `thickness`.
    struct Heights {
        float half;   // the border's top
        float bevel;  // how far the rim lies below it
        float field;  // the sunken field's height
    };
    static Heights HeightsOf(float radius, float thickness);
    static std::shared_ptr<engine::Mesh> Build(float radius, float thickness, int segments);
};

}  // namespace content::looks
