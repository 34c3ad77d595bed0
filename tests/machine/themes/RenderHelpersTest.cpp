/*
 * Checks two rendering helpers by building small scenes, running one frame and reading the
 * materials back. The first test follows a render queue from a controller to a particle renderer's
 * material, and the second follows a box transform into shader vectors. Both read through
 * sharedMaterial() after the frame, so they see what the renderer would draw with.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "machine/themes/InfoToReflMaterial.h"
#include "machine/themes/ParticleDepthController.h"

namespace {

TEST(RenderHelpers, ParticlesGoToTheirLateQueueWithoutTouchingTheSharedMaterial) {
    engine::Engine engine_;
    auto shared = engine::Material::Create(engine::ShaderType::Additive);
    // Read before the controller exists, so the later comparison shows whether the material handed
    // to the renderer was changed.
    const int usual = shared->renderQueue();
    engine::GameObject* a = engine_.scene().CreateGameObject("Sparks");
    a->AddComponent<engine::ParticleSystem>();
    a->GetComponent<engine::ParticleSystemRenderer>()->set_sharedMaterial(shared);
    a->AddComponent<ParticleDepthController>();
    // Without a material of its own the renderer takes a copy of the default one.
    engine::GameObject* b = engine_.scene().CreateGameObject("Plain sparks");
    b->AddComponent<engine::ParticleSystem>();
    b->AddComponent<ParticleDepthController>();
    engine_.RunFrames(1, 1.0 / 60.0);
    EXPECT_EQ(a->GetComponent<engine::ParticleSystemRenderer>()->sharedMaterial()->renderQueue(),
              ParticleDepthController::RENDER_QUEUE);
    EXPECT_EQ(b->GetComponent<engine::ParticleSystemRenderer>()->sharedMaterial()->renderQueue(),
              ParticleDepthController::RENDER_QUEUE);
    // The renderer of the first object reports the late queue while this material keeps its own,
    // so the renderer must by now hold a different material.
    EXPECT_EQ(shared->renderQueue(), usual);
    EXPECT_NE(engine::ParticleSystemRenderer::DefaultMaterial()->renderQueue(),
              ParticleDepthController::RENDER_QUEUE);
}

TEST(RenderHelpers, TheReflectionBoxIsTheBoundingBoxAroundItsCentre) {
    engine::Engine engine_;
    engine::GameObject* box = engine_.scene().CreateGameObject("Reflection box");
    box->transform()->set_position({1.0f, 2.0f, 3.0f});
    box->transform()->set_localScale({4.0f, 2.0f, 6.0f});
    engine::GameObject* glass = engine_.scene().CreateGameObject("Glass");
    glass->AddComponent<engine::MeshRenderer>(engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cube),
                                              engine::Material::Create(engine::ShaderType::Transparent));
    // The object is inactive while the component is added and its box assigned, so boundingBox is
    // already set when the object is activated.
    glass->SetActive(false);
    glass->AddComponent<InfoToReflMaterial>()->boundingBox = box->transform();
    glass->SetActive(true);
    engine_.RunFrames(1, 1.0 / 60.0);
    const auto material = glass->GetComponent<engine::MeshRenderer>()->sharedMaterial();
    // Centre (1, 2, 3) with scale (4, 2, 6) gives half sizes (2, 1, 3): the minimum is (-1, 1, 0)
    // and the maximum (3, 3, 6), with w left at 0.
    EXPECT_EQ(material->GetVector("_BBoxMin"), (engine::Vector4{-1.0f, 1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(material->GetVector("_BBoxMax"), (engine::Vector4{3.0f, 3.0f, 6.0f, 0.0f}));
    EXPECT_EQ(material->GetVector("_EnviCubeMapPos"), (engine::Vector4{1.0f, 2.0f, 3.0f, 0.0f}));
}

}  // namespace
