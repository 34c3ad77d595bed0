/*
 * Turns the living particles of the system on the same object into one draw request of
 * camera-facing quads, rebuilt on each submit from their current age and position. The system owns
 * the simulation and this code only reads it. Without a material of its own, it uses a shared
 * additive one whose dot texture is computed here.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

std::shared_ptr<Texture> SoftDot() {
    const int size = 32;
    std::vector<uint8_t> rgba(size * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured at the pixel's centre and mapped to -1..1, which keeps the dot symmetric:
            // column 0 gives -0.96875 and column 31 gives 0.96875.
            float dx = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
            float dy = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
            float a = Mathf::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
            uint8_t* p = &rgba[static_cast<size_t>((y * size + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            // Squaring softens the falloff: halfway to the edge, a is 0.5 and alpha is 63. Corners
            // lie beyond radius 1 and clamp to 0.
            p[3] = static_cast<uint8_t>(a * a * 255.0f);
        }
    return Texture::Create(size, size, std::move(rgba), "ParticleDot");
}

}  // namespace

const std::shared_ptr<Material>& ParticleSystemRenderer::DefaultMaterial() {
    // Built on the first call and then shared, so changing it affects every renderer that falls
    // back to it.
    static const std::shared_ptr<Material> material = [] {
        auto m = Material::Create(ShaderType::Additive, Color::white(), "Default-Particle");
        m->set_mainTexture(SoftDot());
        return m;
    }();
    return material;
}

Bounds ParticleSystemRenderer::bounds() const {
    const ParticleSystem* ps = GetComponent<ParticleSystem>();
    // Starts as a point at the object, which is the whole result when there are no particles.
    Bounds b(transform()->position(), Vector3::zero());
    if (ps)
        for (const auto& p : ps->particles())
            b.Encapsulate(ps->WorldPosition(p));
    return b;
}

void ParticleSystemRenderer::Submit(const CameraView& view, std::vector<DrawRequest>& out) const {
    const ParticleSystem* ps = GetComponent<ParticleSystem>();
    if (!ps || ps->particles().empty())
        return;
    DrawRequest r;
    r.kind = RenderBatch::Kind::Dynamic;
    auto shared = sharedMaterial();
    // The request holds a plain pointer, so the material must outlive the drawing of the frame.
    r.material = shared ? shared.get() : DefaultMaterial().get();
    r.sorting_order = sortingOrder;
    // The whole system sorts by its object's depth; its quads stay in the particles' order.
    r.view_depth = Vector3::Dot(transform()->position() - view.position, view.forward);
    r.quads.reserve(ps->particles().size() * 6);
    const Vector3 scale = transform()->lossyScale();
    // Local particles grow with the object's x scale, while world ones keep their own size.
    const float size_scale = ps->simulationSpace == ParticleSystem::SimulationSpace::Local ? scale.x : 1.0f;
    for (const auto& p : ps->particles()) {
        float t = Mathf::Clamp01(p.age / p.lifetime);
        // Half the quad's side: a size of 2 at scale 1, shrinking from 1 to 0, gives 0.5 at
        // mid-life.
        float half = 0.5f * p.size * size_scale *
                     Mathf::LerpUnclamped(ps->sizeOverLifetime.min, ps->sizeOverLifetime.max, t);
        Color c = p.color * Color::Lerp(ps->colorOverLifetime.a, ps->colorOverLifetime.b, t);
        Vector3 centre = ps->WorldPosition(p);
        Vector3 r_ = view.right * half, u = view.up * half;
        DynamicVertex bl{centre - r_ - u, {0, 0}, c}, tl{centre - r_ + u, {0, 1}, c},
            tr{centre + r_ + u, {1, 1}, c}, br{centre + r_ - u, {1, 0}, c};
        // Two triangles sharing the bl-tr diagonal, six vertices as the reserve above counts.
        r.quads.insert(r.quads.end(), {bl, tl, tr, bl, tr, br});
    }
    out.push_back(std::move(r));
}

}  // namespace engine
