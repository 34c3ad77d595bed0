/*
 * Sets up a small scene with known colours and positions for render tests to share. The base
 * fixture only offers BuildScene, which a test must call before it uses the cameras, floor, coins
 * or ScreenOf. The derived fixture calls it from SetUp once an offscreen view has opened, then has
 * that view draw the engine. Objects belong to the engine's scene; the fixtures hold plain
 * pointers to them.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "tests/support/OffscreenView.h"

namespace engine::testing {

// Layers are bit positions in a camera's 32-bit culling mask, so they must stay within 0 to 31.
constexpr int kCoinLayer = 8;
constexpr int kUILayer = 5;

/// A floor, three unlit coins (red left, green middle, blue right), a perspective main camera behind the
/// field looking along +z and an orthographic UI camera that draws one overlay quad at the top left.
class RenderSceneFixture : public ::testing::Test {
protected:
    void BuildScene() {
        // The overlay quad's corners below are pixels of this size.
        Screen::SetSize(540, 960);
        Scene& scene = engine.scene();
        GameObject* cam_go = scene.CreateGameObject("Main Camera");
        cam_go->set_tag("MainCamera");
        cam_go->transform()->set_position({0, 6, -8});
        // LookRotation takes a direction: target minus position is (0, -6, 9), down and forward to
        // the middle coin's spot.
        cam_go->transform()->set_rotation(Quaternion::LookRotation(Vector3{0, 0, 1} - Vector3{0, 6, -8}));
        camera = cam_go->AddComponent<Camera>();
        camera->backgroundColor = Color{0, 0, 0, 1};
        // Every layer except the UI one, which is left to the second camera.
        camera->cullingMask = ~(1u << kUILayer);

        GameObject* light_go = scene.CreateGameObject("Light");
        light_go->transform()->set_rotation(Quaternion::Euler(50, 30, 0));
        light_go->AddComponent<Light>();

        floor = CreatePrimitiveObject(scene, PrimitiveType::Plane,
                                      Material::Create(ShaderType::Unlit, Color{0.5f, 0.5f, 0.5f}), "Floor");
        const Color colours[3] = {Color::red(), Color::green(), Color::blue()};
        for (int i = 0; i < 3; ++i) {
            GameObject* coin = CreatePrimitiveObject(scene, PrimitiveType::Cylinder,
                                                     Material::Create(ShaderType::Unlit, colours[i]), "Coin");
            coin->transform()->set_position({-2.5f + 2.5f * static_cast<float>(i), 0.1f, 1});
            // The cylinder mesh reaches from -1 to 1 in y, so a scale of 0.1 and a centre at 0.1
            // rest the coin on the floor at 0.
            coin->transform()->set_localScale({1.6f, 0.1f, 1.6f});
            coin->set_layer(kCoinLayer);
            coins[i] = coin;
        }

        GameObject* ui_go = scene.CreateGameObject("UI Camera");
        ui_go->transform()->set_position({0, 0, -10});
        ui_camera = ui_go->AddComponent<Camera>();
        ui_camera->orthographic = true;
        ui_camera->depth = 1;
        // Clearing depth alone keeps the main camera's colours under the overlay.
        ui_camera->clearFlags = Camera::ClearFlags::Depth;
        ui_camera->cullingMask = 1u << kUILayer;
        // Pixels with y upwards: the 100 x 100 square starts 20 from the left and ends at 940, 20
        // below the top of 960.
        UIVertex quad[4] = {{{20, 840}, {0, 0}, Color::yellow()},
                            {{20, 940}, {0, 1}, Color::yellow()},
                            {{120, 940}, {1, 1}, Color::yellow()},
                            {{120, 840}, {1, 0}, Color::yellow()}};
        ui_camera->overlay().AddQuad(nullptr, quad);
    }

    // Drops the depth; the camera is null until BuildScene has run.
    Vector2 ScreenOf(const Vector3& world) const {
        Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    Engine engine;
    Camera* camera = nullptr;
    Camera* ui_camera = nullptr;
    GameObject* floor = nullptr;
    GameObject* coins[3] = {};
};

/// The fixture's scene drawn through OpenGL into a hidden window; skips without a display or GL 3.3.
class GLSceneFixture : public RenderSceneFixture {
protected:
    void SetUp() override {
        // A skip returns from SetUp with no scene built and render still null; the test body does
        // not run, but TearDown does.
        if (!view.Open())
            GTEST_SKIP() << view.SkipReason();
        BuildScene();
        ASSERT_TRUE(view.DrawInto(engine));
        render = view.render();
    }
    // The view is a member of this class and is destroyed before the base's engine, so the scene's
    // objects are released here while the view still exists.
    void TearDown() override { engine.scene().Clear(); }

    render_test::OffscreenView view;
    RenderSystem* render = nullptr;
};

using render_test::ColorNear;

}  // namespace engine::testing
