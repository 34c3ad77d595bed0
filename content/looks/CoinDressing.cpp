/*
 * Turns a bare coin object into a drawn one by hanging a "Model" child on it. The short overload
 * works out a size and hands over to the long one, which first clears earlier visuals, then builds
 * the child from CoinModel and CoinArt. Both return null for a null coin.
 */
#include "content/looks/CoinDressing.h"

#include "content/looks/CabinetGeometry.h"
#include "content/looks/CoinArt.h"
#include "content/looks/CoinModel.h"
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/InterpolatedPose.h"
#include "engine/render/MeshRenderer.h"

namespace content::looks {
namespace {

constexpr const char* kModelName = "Model";
constexpr CoinSize kPlainCoin{geometry::kCoinDiameter, geometry::kCoinThickness};
constexpr CoinSize kGiantCoin{geometry::kGiantCoinDiameter, geometry::kGiantCoinThickness};

CoinSize SizeFromTemplate(engine::GameObject* coin, CoinLook look) {
    if (auto* box = coin->GetComponent<engine::BoxCollider>()) {
        const engine::Vector3 s = box->size();
        // Only x and y need to be positive, as max covers a zero z: a box of 0.5 by 0.08 by 0.4
        // gives diameter 0.5 and thickness 0.08.
        if (s.x > 0.0f && s.y > 0.0f)
            return {std::max(s.x, s.z), s.y};
    }
    return DefaultCoinSize(look);
}

}  // namespace

CoinSize DefaultCoinSize(CoinLook look) {
    return look == CoinLook::Giant ? kGiantCoin : kPlainCoin;
}

engine::Transform* DressCoin(engine::GameObject* coin_template, CoinLook look) {
    if (!coin_template)
        return nullptr;
    return DressCoin(coin_template, look, SizeFromTemplate(coin_template, look));
}

engine::Transform* DressCoin(engine::GameObject* coin, CoinLook look, CoinSize size) {
    if (!coin)
        return nullptr;
    for (engine::MeshRenderer* stand_in : coin->GetComponents<engine::MeshRenderer>())
        stand_in->set_enabled(false);
    // The old child goes before its successor takes the same name, or a later Find could return
    // the stale one.
    if (engine::Transform* old = coin->transform()->Find(kModelName))
        engine::Object::DestroyImmediate(old->gameObject());
    engine::GameObject* model = coin->CreateChild(kModelName);
    model->set_layer(coin->layer());
    auto* renderer = model->AddComponent<engine::MeshRenderer>(CoinModel::Mesh(size.diameter, size.thickness),
                                                               CoinArt::NewMaterial(look));
    // Size and default segments must match the Mesh call above, so that these variants derive from
    // the very mesh the renderer holds.
    renderer->oneSidedMeshes = CoinModel::OneSidedMeshes(size.diameter, size.thickness);
    renderer->discImpostor = CoinModel::Impostor(size.diameter, size.thickness);
    if (!coin->GetComponent<engine::InterpolatedPose>())
        coin->AddComponent<engine::InterpolatedPose>();
    return model->transform();
}

}  // namespace content::looks
