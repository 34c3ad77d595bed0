/*
 * Hangs a thin, unlit cube on the machine as a picture panel and hands one and the same material
 * to its renderer, to the SpecialSpawnDisplay component and to the machine's spawnSpecialMaterial.
 * Without a machine object or a machine it builds nothing.
 */
#include "content/special/SpecialSpawnDisplayModel.h"

#include "content/machine/TolvaneGeometry.h"
#include "engine/core/Core.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "machine/core/MachineOriginal.h"
#include "machine/special/SpecialSpawnDisplay.h"

namespace content {

namespace {
/// Side of the square panel and its lift above the light's centre line.
constexpr float kDisplaySize = 0.14f;
constexpr float kDisplayLift = 0.12f;
}  // namespace

void BuildSpecialSpawnDisplay(engine::GameObject* machine_object, MachineOriginal* machine) {
    if (!machine_object || !machine)
        return;
    engine::GameObject* object = machine_object->CreateChild("SpecialSpawnDisplay");
    object->transform()->set_localPosition(
        {tolvane::kSpecialIndicatorX, tolvane::kIndicatorY + kDisplayLift, tolvane::kIndicatorZ});
    // The cube is squashed to 0.01 in depth, so it reads as a flat panel 0.14 on a side.
    object->transform()->set_localScale({kDisplaySize, kDisplaySize, 0.01f});
    auto material =
        engine::Material::Create(engine::ShaderType::Unlit, engine::Color::white(), "SpecialSpawnDisplay");
    material->set_mainTexture(SpecialSpawnDisplay::BuildPictureStrip());
    material->SetFloat("_WaveScale", 3.0f);
    material->SetFloat("_WaveOffset", 0.0f);
    material->SetFloat("_ExcludeIndex", -1.0f);
    // Being a function-local static, the mesh is made on the first call that gets this far and
    // reused by later ones.
    static const auto cube = engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cube);
    object->AddComponent<engine::MeshRenderer>(cube)->set_sharedMaterial(material);
    object->AddComponent<SpecialSpawnDisplay>()->material = material;
    machine->spawnSpecialMaterial = material;
}

}  // namespace content
