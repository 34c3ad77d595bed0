/*
 * Copies a box into shader vectors once at start, so later moves of the box are not followed. The
 * box is treated as axis-aligned, since its rotation is not read.
 */
#include "machine/themes/InfoToReflMaterial.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

void InfoToReflMaterial::Start() {
    const engine::Transform* box = boundingBox.get();
    auto* renderer = GetComponent<engine::Renderer>();
    if (!box || !renderer) {
        engine::Log::Warning("InfoToReflMaterial on " + gameObject()->name() + " lacks its box or renderer");
        return;
    }
    const engine::Vector3 p = box->position();
    const engine::Vector3 half = box->localScale() * 0.5f;
    const std::shared_ptr<engine::Material> material = renderer->material();
    // With centre 1 and size 4 on an axis, the corners are -1 and 3.
    const engine::Vector3 lo = p - half, hi = p + half;
    material->SetVector("_BBoxMin", {lo.x, lo.y, lo.z, 0.0f});
    material->SetVector("_BBoxMax", {hi.x, hi.y, hi.z, 0.0f});
    material->SetVector("_EnviCubeMapPos", {p.x, p.y, p.z, 0.0f});
}
