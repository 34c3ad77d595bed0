#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "RenderSceneFixture.h"
#include "engine/render/ClipRange.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"

namespace engine::testing {
namespace {

class GLRenderTest : public GLSceneFixture {
protected:
    void RenderCaptured() {
        render->RequestCapture();
        engine.Frame(1.0 / 60.0);
        ASSERT_FALSE(render->lastCapture().empty());
    }
    Color PixelAt(Vector2 p) const { return render->ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y)); }
};

TEST_F(GLRenderTest, CoinsFloorAndOverlayAppearWhereTheCameraProjectsThem) {
    RenderCaptured();
    const Color expected[3] = {Color::red(), Color::green(), Color::blue()};
    for (int i = 0; i < 3; ++i) {
        Vector2 p = ScreenOf(coins[i]->transform()->position() + Vector3{0, 0.1f, 0});
        EXPECT_TRUE(ColorNear(PixelAt(p), expected[i])) << "coin " << i << " at " << p.x << ", " << p.y;
    }
    // Left-handed with +x to the right: the red coin (x = -2.5) is on the left half of the screen.
    EXPECT_LT(ScreenOf(coins[0]->transform()->position()).x, 270.0f);
    EXPECT_GT(ScreenOf(coins[2]->transform()->position()).x, 270.0f);
    EXPECT_TRUE(ColorNear(PixelAt(ScreenOf({0, 0, 4})), Color{0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(ColorNear(PixelAt({70, 890}), Color::yellow()));
    // Above the floor's far edge the main camera's clear colour shows.
    EXPECT_TRUE(ColorNear(PixelAt({270, 955}), Color::black()));
}

TEST_F(GLRenderTest, CullingMaskHidesTheCoinLayer) {
    camera->cullingMask &= ~(1u << kCoinLayer);
    RenderCaptured();
    Vector2 p = ScreenOf(coins[1]->transform()->position() + Vector3{0, 0.1f, 0});
    EXPECT_TRUE(ColorNear(PixelAt(p), Color{0.5f, 0.5f, 0.5f}));
}

TEST_F(GLRenderTest, AClippingMaterialDrawsOnlyInsideItsRectangle) {
    const float aspect = 540.0f / 960.0f;
    const Color grey{0.5f, 0.5f, 0.5f};
    const Vector2 left = ScreenOf({-1.5f, 0, 4}), right = ScreenOf({1.5f, 0, 4});
    ASSERT_LT(left.x, 250.0f);
    ASSERT_GT(right.x, 290.0f);
    Material& floor_material = *floor->GetComponent<MeshRenderer>()->material();
    struct Case {
        const char* name;
        bool clips;
        Vector4 global;
        bool own;
        Vector4 own_range;
        bool left_drawn, right_drawn;
    };
    const Vector4 left_half{-aspect, -1, 0, 1}, right_half{0, -1, aspect, 1};
    for (const Case& c : {Case{"not clipping", false, left_half, false, {}, true, true},
                          Case{"the global rectangle", true, left_half, false, {}, true, false},
                          Case{"its own rectangle first", true, left_half, true, right_half, false, true}}) {
        ClipRange::SetClips(floor_material, c.clips);
        Shader::SetGlobalVector(ClipRange::kClipRange, c.global);
        if (c.own)
            floor_material.SetVector(ClipRange::kClipRange, c.own_range);
        RenderCaptured();
        EXPECT_EQ(ColorNear(PixelAt(left), grey), c.left_drawn) << c.name;
        EXPECT_EQ(ColorNear(PixelAt(right), grey), c.right_drawn) << c.name;
        EXPECT_TRUE(ColorNear(PixelAt({70, 890}), Color::yellow())) << c.name << ": the UI is not cut";
    }
    Shader::SetGlobalVector(ClipRange::kClipRange, {});
}

TEST_F(GLRenderTest, AClippingDrawIsNotBatchedWithUncutDrawsOfTheSameMesh) {
    // The three coins share a mesh and would go in one instanced call; the right one clips to the
    // left half of the screen, so it must be drawn (scissored) on its own.
    const float aspect = 540.0f / 960.0f;
    Material& right = *coins[2]->GetComponent<MeshRenderer>()->material();
    ClipRange::SetClips(right, true);
    Shader::SetGlobalVector(ClipRange::kClipRange, {-aspect, -1, 0, 1});
    RenderCaptured();
    EXPECT_EQ(render->stats().mesh_batches, 3);  // the floor, the two uncut coins, the cut one
    const auto top_of = [this](int i) {
        return PixelAt(ScreenOf(coins[i]->transform()->position() + Vector3{0, 0.1f, 0}));
    };
    EXPECT_TRUE(ColorNear(top_of(0), Color::red()));
    EXPECT_TRUE(ColorNear(top_of(1), Color::green()));
    EXPECT_TRUE(ColorNear(top_of(2), Color{0.5f, 0.5f, 0.5f})) << "the right coin is cut away";
    Shader::SetGlobalVector(ClipRange::kClipRange, {});
}

// The flow light's band lights only the opaque texels of its sprite: a sprite whose right half is
// transparent keeps that half unlit wherever the band stands.
TEST_F(GLRenderTest, TheFlowLightBandLightsOnlyTheSpritesOwnShape) {
    constexpr int kSide = 64;
    std::vector<uint8_t> rgba(kSide * kSide * 4, 0);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide / 2; ++x) {
            uint8_t* texel = &rgba[static_cast<size_t>((y * kSide + x) * 4)];
            texel[0] = texel[1] = texel[2] = 64;
            texel[3] = 255;
        }
    const auto texture = Texture::Create(kSide, kSide, std::move(rgba), "half sprite");
    // The sprite covers x 220..320, y 600..700; along the band runs x + y / 4 in its own square.
    const auto at = [](float qx, float qy) { return Vector2{220.0f + 100.0f * qx, 600.0f + 100.0f * qy}; };
    const auto offset_for = [](float along) { return (along + 0.12f) / (1.0f + 0.25f + 2.0f * 0.12f); };
    // What lies behind the transparent half, drawn without the sprite.
    ui_camera->overlay().Clear();
    RenderCaptured();
    const Color behind = PixelAt(at(0.75f, 0.5f));
    // At full power the band's middle adds 0.6.
    const Color grey{0.25f, 0.25f, 0.25f}, lit{0.85f, 0.85f, 0.85f};
    struct Case {
        const char* name;
        float offset, power;
        Vector2 probe;
        Color expected;
    };
    const Case cases[] = {
        {"no power draws no band", offset_for(0.375f), 0.0f, at(0.25f, 0.5f), grey},
        {"the band on the opaque half", offset_for(0.375f), 1.0f, at(0.25f, 0.5f), lit},
        {"the opaque half away from the band", offset_for(0.375f), 1.0f, at(0.25f, 0.05f) + Vector2{-20, 0},
         grey},
        {"half power", offset_for(0.375f), 0.5f, at(0.25f, 0.5f), {0.55f, 0.55f, 0.55f}},
        {"the band on the transparent half", offset_for(0.875f), 1.0f, at(0.75f, 0.5f), behind},
    };
    for (const Case& c : cases) {
        UIDrawList& overlay = ui_camera->overlay();
        overlay.Clear();
        const Vector2 lo = at(0, 0), hi = at(1, 1);
        UIVertex quad[4] = {{{lo.x, lo.y}, {0, 0}, Color::white()},
                            {{lo.x, hi.y}, {0, 1}, Color::white()},
                            {{hi.x, hi.y}, {1, 1}, Color::white()},
                            {{hi.x, lo.y}, {1, 0}, Color::white()}};
        UIFlowLight flow;
        flow.offset = c.offset;
        flow.power = c.power;
        overlay.AddQuad(texture, quad, nullptr, {}, flow);
        RenderCaptured();
        EXPECT_TRUE(ColorNear(PixelAt(c.probe), c.expected)) << c.name;
    }
}

TEST_F(GLRenderTest, CoinsSharingMeshAndStateAreOneInstancedCall) {
    for (GameObject* coin : coins)
        coin->GetComponent<MeshRenderer>()->set_sharedMaterial(
            Material::Create(ShaderType::Lit, Color::white()));
    auto shared = Material::Create(ShaderType::Lit, Color::white());
    for (GameObject* coin : coins)
        coin->GetComponent<MeshRenderer>()->set_sharedMaterial(shared);
    // Per-object colours go per instance and keep the batch.
    coins[0]->GetComponent<MeshRenderer>()->material()->set_color(Color::red());
    RenderCaptured();
    EXPECT_EQ(render->stats().mesh_batches, 2);  // floor + the three coins
    EXPECT_EQ(render->stats().instances, 4);
}

TEST_F(GLRenderTest, ALightingTermOfAnyInstanceIsDrawnForThatInstanceOfTheBatch) {
    // The program variant of a batch follows the terms its instances use; an instance anywhere in the
    // batch that adds a term (here emission) must get it, and the others must not.
    for (int lit_coin : {0, 2}) {
        auto shared = Material::Create(ShaderType::Lit, Color{0.4f, 0.4f, 0.4f});
        for (GameObject* coin : coins)
            coin->GetComponent<MeshRenderer>()->set_sharedMaterial(shared);
        coins[lit_coin]->GetComponent<MeshRenderer>()->material()->SetFloat("_Emission", 1.5f);
        RenderCaptured();
        EXPECT_EQ(render->stats().mesh_batches, 2);  // floor + the three coins, one batch
        const int other = 2 - lit_coin;
        const Color bright =
            PixelAt(ScreenOf(coins[lit_coin]->transform()->position() + Vector3{0, 0.1f, 0}));
        const Color plain = PixelAt(ScreenOf(coins[other]->transform()->position() + Vector3{0, 0.1f, 0}));
        const Color middle = PixelAt(ScreenOf(coins[1]->transform()->position() + Vector3{0, 0.1f, 0}));
        EXPECT_GT(bright.r, plain.r + 0.2f) << "emissive coin " << lit_coin;
        EXPECT_NEAR(plain.r, middle.r, 0.02f) << "emissive coin " << lit_coin;
    }
}

TEST_F(GLRenderTest, TheSkyShowsWhereNothingOpaqueIsAndBlendedDrawsBlendOverIt) {
    camera->clearFlags = Camera::ClearFlags::Skybox;
    const Color top = RenderSettings::skyTopColor(), horizon = RenderSettings::skyHorizonColor();
    RenderSettings::set_skyTopColor(Color{0.1f, 0.2f, 0.9f});
    RenderSettings::set_skyHorizonColor(Color{0.9f, 0.8f, 0.1f});
    const Vector3 glass_at{0, 1.5f, 12};
    const Vector2 glass = ScreenOf(glass_at);
    ASSERT_GT(glass.y, ScreenOf({0, 0, 5}).y);  // above the floor's far edge: only sky behind it
    ASSERT_LT(glass.y, 950.0f);
    RenderCaptured();
    // The top row shows the zenith colour; the opaque coins keep theirs.
    EXPECT_TRUE(ColorNear(PixelAt({270, 959}), Color{0.1f, 0.2f, 0.9f}));
    EXPECT_TRUE(ColorNear(PixelAt(ScreenOf(coins[1]->transform()->position() + Vector3{0, 0.1f, 0})),
                          Color::green()));
    const Color sky = PixelAt(glass);
    // Half-transparent white over the sky: half of each.
    auto white = Material::Create(ShaderType::Transparent, Color{1, 1, 1, 0.5f});
    GameObject* pane = CreatePrimitiveObject(engine.scene(), PrimitiveType::Quad, white, "Pane");
    pane->transform()->set_position(glass_at);
    pane->transform()->set_rotation(camera->transform()->rotation());
    pane->transform()->set_localScale({3, 3, 1});
    RenderCaptured();
    const Color blended = PixelAt(glass);
    EXPECT_NEAR(blended.r, 0.5f + 0.5f * sky.r, 0.02f);
    EXPECT_NEAR(blended.g, 0.5f + 0.5f * sky.g, 0.02f);
    EXPECT_NEAR(blended.b, 0.5f + 0.5f * sky.b, 0.02f);
    RenderSettings::set_skyTopColor(top);
    RenderSettings::set_skyHorizonColor(horizon);
}

TEST_F(GLRenderTest, FrontFacesFaceTheCameraAndBackFacesAreCulled) {
    // A quad faces -z, toward a camera looking along +z; turned around it shows its culled back.
    auto magenta = Material::Create(ShaderType::Unlit, Color{1, 0, 1});
    GameObject* quad = CreatePrimitiveObject(engine.scene(), PrimitiveType::Quad, magenta, "Sign");
    quad->transform()->set_position({0, 3, 0});
    quad->transform()->set_rotation(camera->transform()->rotation());
    Vector2 centre = ScreenOf({0, 3, 0});
    RenderCaptured();
    EXPECT_TRUE(ColorNear(PixelAt(centre), Color{1, 0, 1}));
    quad->transform()->set_rotation(camera->transform()->rotation() * Quaternion::Euler(0, 180, 0));
    RenderCaptured();
    EXPECT_FALSE(ColorNear(PixelAt(centre), Color{1, 0, 1}));
    // A mirrored (negative scale) object still shows its outside.
    quad->transform()->set_rotation(camera->transform()->rotation());
    quad->transform()->set_localScale({-1, 1, 1});
    RenderCaptured();
    EXPECT_TRUE(ColorNear(PixelAt(centre), Color{1, 0, 1}));
}

TEST_F(GLRenderTest, LitSurfacesFacingTheLightAreBrighter) {
    auto lit = Material::Create(ShaderType::Lit, Color::white());
    floor->GetComponent<MeshRenderer>()->set_sharedMaterial(lit);
    Vector2 p = ScreenOf({0, 0, 4});
    RenderCaptured();
    float facing = PixelAt(p).r;
    // Light from below: the floor's top faces away and keeps only the ambient light.
    engine.scene().FindObjectOfType<Light>()->transform()->set_rotation(Quaternion::Euler(-50, 30, 0));
    RenderCaptured();
    float away = PixelAt(p).r;
    EXPECT_GT(facing, away + 0.2f);
    EXPECT_GT(away, 0.2f);  // ambient still lights it
}

TEST_F(GLRenderTest, ChangedRowsOfAnOverlayTextureReachTheScreenAndTheOtherRowsStay) {
    // One texel a row, drawn over the overlay's square: the top half shows one row, the bottom the other.
    auto rows = [](const Color& a, const Color& b) {
        std::vector<uint8_t> rgba;
        for (const Color& c : {a, b})
            for (float v : {c.r, c.g, c.b, c.a})
                rgba.push_back(static_cast<uint8_t>(v * 255.0f));
        return rgba;
    };
    auto texture = Texture::Create(1, 2, rows(Color::red(), Color::green()));
    texture->filter_linear = false;
    ui_camera->overlay().Clear();
    UIVertex quad[4] = {{{20, 840}, {0, 0}, Color::white()},
                        {{20, 940}, {0, 1}, Color::white()},
                        {{120, 940}, {1, 1}, Color::white()},
                        {{120, 840}, {1, 0}, Color::white()}};
    ui_camera->overlay().AddQuad(texture, quad);
    const Vector2 upper{70, 915}, lower{70, 865};
    RenderCaptured();
    const bool row0_upper = ColorNear(PixelAt(upper), Color::red());
    const Vector2 row0 = row0_upper ? upper : lower, row1 = row0_upper ? lower : upper;
    ASSERT_TRUE(ColorNear(PixelAt(row0), Color::red()));
    ASSERT_TRUE(ColorNear(PixelAt(row1), Color::green()));

    struct Step {
        const char* name;
        std::function<bool()> change;
        Color row0, row1;
    };
    const Step steps[] = {
        {"the second row",
         [&] {
             return texture->SetRows(1, {0, 0, 255, 255});
         },
         Color::red(), Color::blue()},
        {"the first row after it", [&] { return texture->SetRows(0, std::vector<uint8_t>(4, 255)); },
         Color::white(), Color::blue()},
        {"all of it", [&] { return texture->SetPixels(rows(Color::green(), Color::red())); }, Color::green(),
         Color::red()},
        {"a row after all of it",
         [&] {
             return texture->SetRows(0, {0, 0, 255, 255});
         },
         Color::blue(), Color::red()},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(step.change()) << step.name;
        RenderCaptured();
        EXPECT_TRUE(ColorNear(PixelAt(row0), step.row0)) << step.name;
        EXPECT_TRUE(ColorNear(PixelAt(row1), step.row1)) << step.name;
    }
}

TEST_F(GLRenderTest, ScreenshotWritesAPng) {
    auto path = std::filesystem::temp_directory_path() / "coinpusher_render_test.png";
    std::filesystem::remove(path);
    render->RequestScreenshot(path.string());
    engine.Frame(1.0 / 60.0);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    if (const char* keep = std::getenv("COINPUSHER_KEEP_SCREENSHOT"); keep && *keep)
        std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace engine::testing
