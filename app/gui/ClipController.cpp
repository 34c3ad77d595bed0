/*
 * Switches UI-shown models between normal and clipped materials, and spawns a model with a clipped
 * material of its own. SetState chooses which material each live renderer uses, while SetClipRange
 * writes the rectangle into the clip materials whether or not they are in use, so the two calls
 * can come in either order. GUIModelClip works separately, on a copy it keeps in currentMat until
 * it is destroyed.
 */
#include "app/gui/ClipController.h"

#include "engine/render/ClipRange.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

void ClipController::SetState(bool useClip) {
    m_use_clip = useClip;
    for (const MeshState& state : meshStates)
        if (engine::Renderer* renderer = state.renderer.get()) {
            // The clip material is the one the renderer cuts to the panel's rectangle.
            if (state.clipMaterial)
                engine::ClipRange::SetClips(*state.clipMaterial, true);
            const auto& material = useClip ? state.clipMaterial : state.normalMaterial;
            // A renderer whose chosen material is null keeps the one it has, although m_use_clip
            // has already changed.
            if (material)
                renderer->set_sharedMaterial(material);
        }
}

void ClipController::SetClipRange(const engine::Vector4& range) {
    for (const MeshState& state : meshStates)
        if (state.clipMaterial)
            state.clipMaterial->SetVector(engine::ClipRange::kClipRange, range);
}

engine::GameObject* GUIModelClip::Initialize(const engine::GameObject* template_object,
                                             engine::ShaderType shader) {
    engine::Engine* engine = engine::Engine::Current();
    if (!template_object || !engine)
        return nullptr;
    engine::GameObject* created = engine->scene().Instantiate(template_object, transform());
    if (!created)
        return nullptr;
    created->SetLayerRecursively(activeLayer);
    created->transform()->set_localPosition(engine::Vector3::zero());
    created->transform()->set_localRotation(engine::Quaternion::identity());
    created->transform()->set_localScale(engine::Vector3::one());
    if (auto* renderer = created->GetComponentInChildren<engine::MeshRenderer>()) {
        // Copying first keeps the shader and clip changes off the shared material. Only the one
        // renderer found here is changed, and a model without any is still returned.
        const auto original = renderer->sharedMaterial();
        currentMat =
            original ? std::make_shared<engine::Material>(*original) : std::make_shared<engine::Material>();
        currentMat->set_shader(shader);
        engine::ClipRange::SetClips(*currentMat, true);
        renderer->set_material(currentMat);
    }
    model = created;
    return created;
}

void GUIModelClip::OnDestroy() {
    // The copy lives only as long as the model it was made for.
    currentMat.reset();
}
