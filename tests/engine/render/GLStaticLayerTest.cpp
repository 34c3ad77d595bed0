#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RenderSceneFixture.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"

namespace engine::testing {
namespace {

std::vector<uint8_t> Checker(uint8_t a, uint8_t b) {
    return {a, b, a, 255, b, a, b, 255, b, a, b, 255, a, b, a, 255};
}

/// The fixture's scene with a static floor and a static lit, textured block behind the coins (which stay
/// dynamic), drawn through OpenGL with the static layer kept between frames.
class GLStaticLayerTest : public GLSceneFixture {
protected:
    void SetUp() override {
        GLSceneFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gl = dynamic_cast<GLRenderBackend*>(&render->backend());
        ASSERT_NE(gl, nullptr);
        floor->isStatic = true;
        texture = Texture::Create(2, 2, Checker(40, 220), "checker");
        texture->filter_linear = false;
        auto lit = Material::Create(ShaderType::Lit, Color::white(), "Block");
        lit->set_mainTexture(texture);
        block = CreatePrimitiveObject(engine.scene(), PrimitiveType::Cube, lit, "Block");
        block->transform()->set_position({0, 1, 4});
        block->transform()->set_localScale({4, 2, 1});
        block->isStatic = true;
    }

    /// Draws one frame and returns it, with how the static layer was drawn.
    FrameImage Frame(GLRenderBackend::StaticLayerCounts* counts = nullptr) {
        render->RequestCapture();
        engine.Frame(1.0 / 60.0);
        if (counts)
            *counts = gl->static_layer_counts();
        return render->lastCapture();
    }
    /// The frame as drawn without the kept layer: what every kept frame must equal.
    FrameImage Reference() {
        gl->set_static_cache_enabled(false);
        FrameImage image = Frame();
        gl->set_static_cache_enabled(true);
        return image;
    }
    /// Frames until the layer is copied from the target.
    void DrawUntilKept() {
        GLRenderBackend::StaticLayerCounts counts;
        for (int i = 0; i < 4 && counts.hits == 0; ++i)
            Frame(&counts);
        ASSERT_EQ(counts.hits, 1);
    }

    GLRenderBackend* gl = nullptr;
    std::shared_ptr<Texture> texture;
    GameObject* block = nullptr;
};

bool SamePixels(const FrameImage& a, const FrameImage& b) {
    return !a.empty() && a.width == b.width && a.height == b.height && a.rgba == b.rgba;
}

TEST_F(GLStaticLayerTest, AStillFrameIsDrawnOnceKeptThenCopiedAndLooksTheSame) {
    const FrameImage reference = Reference();
    GLRenderBackend::StaticLayerCounts counts;
    // The first frame has nothing to compare with; the second finds it unchanged and keeps it.
    EXPECT_TRUE(SamePixels(Frame(&counts), reference));
    EXPECT_EQ(counts.direct, 1);
    EXPECT_TRUE(SamePixels(Frame(&counts), reference));
    EXPECT_EQ(counts.builds, 1);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(SamePixels(Frame(&counts), reference)) << "kept frame " << i;
        EXPECT_EQ(counts.hits, 1);
        EXPECT_EQ(counts.builds + counts.direct, 0);
    }
    // A dynamic coin moving over the kept layer still hits it and is drawn where it is now.
    coins[1]->transform()->set_position({0, 0.1f, 2});
    EXPECT_TRUE(SamePixels(Frame(&counts), Reference()));
    EXPECT_EQ(counts.hits, 1);
    // The draw calls count the batches submitted, kept or not.
    EXPECT_EQ(render->stats().mesh_batches, 3);
}

TEST_F(GLStaticLayerTest, EveryChangeToWhatTheLayerShowsIsDrawnAndKeptAnew) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"static transform",
         [&] {
             block->transform()->set_position({1, 1, 4});
         }},
        {"material colour",
         [&] { block->GetComponent<MeshRenderer>()->material()->set_color(Color::red()); }},
        {"texture content", [&] { texture->SetPixels(Checker(200, 10)); }},
        {"texture tiling",
         [&] {
             block->GetComponent<MeshRenderer>()->material()->set_mainTextureScale({2, 2});
         }},
        {"camera",
         [&] {
             camera->transform()->set_position({0.5f, 6, -8});
         }},
        {"background",
         [&] {
             camera->backgroundColor = Color{0.2f, 0.1f, 0.3f, 1};
         }},
        {"ambient light",
         [&] {
             RenderSettings::set_ambientLight(Color{0.5f, 0.3f, 0.2f});
         }},
        {"viewport size",
         [&] {
             camera->rect = Rect{0, 0, 0.75f, 1};
         }},
        {"sky", [&] { camera->clearFlags = Camera::ClearFlags::Skybox; }},
        {"sky colour",
         [&] {
             RenderSettings::set_skyTopColor(Color{0.9f, 0.2f, 0.1f});
         }},
    };
    const Color ambient = RenderSettings::ambientLight(), sky_top = RenderSettings::skyTopColor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawUntilKept();
        const FrameImage before = Frame();
        c.change();
        GLRenderBackend::StaticLayerCounts counts;
        const FrameImage changed = Frame(&counts);
        EXPECT_EQ(counts.hits, 0);
        const FrameImage reference = Reference();
        EXPECT_FALSE(SamePixels(reference, before)) << "the change shows";
        EXPECT_TRUE(SamePixels(changed, reference));
        EXPECT_TRUE(SamePixels(Frame(&counts), reference));
        EXPECT_EQ(counts.builds, 1);
        EXPECT_TRUE(SamePixels(Frame(&counts), reference));
        EXPECT_EQ(counts.hits, 1);
    }
    RenderSettings::set_ambientLight(ambient);
    RenderSettings::set_skyTopColor(sky_top);
}

TEST_F(GLStaticLayerTest, AMovingCameraDrawsTheLayerDirectlyEveryFrame) {
    DrawUntilKept();
    for (int i = 1; i <= 3; ++i) {
        camera->transform()->set_position({0.1f * static_cast<float>(i), 6, -8});
        GLRenderBackend::StaticLayerCounts counts;
        const FrameImage frame = Frame(&counts);
        EXPECT_EQ(counts.direct, 1) << "frame " << i;
        EXPECT_TRUE(SamePixels(frame, Reference())) << "frame " << i;
    }
}

TEST_F(GLStaticLayerTest, BlendedDrawsOfStaticObjectsStillBlendOverTheCoins) {
    auto glass = Material::Create(ShaderType::Transparent, Color{1, 1, 1, 0.5f});
    GameObject* pane = CreatePrimitiveObject(engine.scene(), PrimitiveType::Quad, glass, "Pane");
    pane->transform()->set_position({0, 0.5f, 0.5f});
    pane->transform()->set_rotation(camera->transform()->rotation());
    pane->transform()->set_localScale({8, 3, 1});
    pane->isStatic = true;
    DrawUntilKept();
    const FrameImage kept = Frame();
    EXPECT_TRUE(SamePixels(kept, Reference()));
    // The glass lies over the green coin: had it gone into the layer, the coin would cover it.
    const Vector3 s = camera->WorldToScreenPoint(coins[1]->transform()->position() + Vector3{0, 0.1f, 0});
    const Color over = kept.At(static_cast<int>(s.x), static_cast<int>(s.y));
    EXPECT_GT(over.r, 0.2f);
    EXPECT_GT(over.g, over.r);
}

}  // namespace
}  // namespace engine::testing
