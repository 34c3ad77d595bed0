#include "machine/themes/ParticleDepthController.h"

#include "engine/render/Material.h"
#include "engine/render/ParticleSystemRenderer.h"

void ParticleDepthController::Start() {
    auto* renderer = GetComponent<engine::ParticleSystemRenderer>();
    if (!renderer)
        return;
    // The renderer's own copy: the material may be shared with particles drawn in the usual order.
    if (!renderer->sharedMaterial())
        renderer->set_sharedMaterial(engine::ParticleSystemRenderer::DefaultMaterial());
    renderer->material()->set_renderQueue(RENDER_QUEUE);
}
