/*
 * Gives a coin its visible body: a child disc sized and coloured from the coin's kind. The mesh is
 * shared by all coins, while each call creates its own material.
 */
#include "content/coins/CoinVisuals.h"

#include <memory>

#include "content/coins/CoinTemplates.h"
#include "engine/core/Core.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace content {

engine::Transform* DressCoinTemplate(engine::GameObject* coin, const CoinKind& kind) {
    // A plain disc in the kind's colour: the cylinder primitive is 1 wide and 2 high.
    static const std::shared_ptr<engine::Mesh> disc =
        engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cylinder);
    engine::GameObject* display = coin->CreateChild("Display");
    display->set_layer(coin->layer());
    // Half the thickness, because the primitive is already 2 high: 2 times 0.5 t gives t. The
    // diameter needs no such correction.
    display->transform()->set_localScale({kind.diameter, kind.thickness * 0.5f, kind.diameter});
    auto* renderer = display->AddComponent<engine::MeshRenderer>(disc);
    renderer->set_sharedMaterial(engine::Material::Create(engine::ShaderType::Lit, kind.color, kind.type));
    return display->transform();
}

}  // namespace content
