// UI kit and tween costs per frame: rebuilding a HUD-sized overlay and advancing many tweens.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// A scene holding the widgets that the rebuild benchmark draws. `camera` points at a component
// inside `engine`'s scene, so it is of use only while this Hud lives.
struct Hud {
    Engine engine;
    UICamera* camera = nullptr;

    Hud(int sprites, int labels) {
        Screen::SetSize(540, 960);
        GameObject* root = engine.scene().CreateGameObject("UI Root");
        root->AddComponent<UIRoot>();
        GameObject* cam = root->CreateChild("Camera");
        cam->set_layer(UIRoot::kLayer);
        cam->transform()->set_localPosition({0, 0, -100});
        cam->AddComponent<Camera>();
        // Kept for the benchmark, which passes it to the rebuild and reads the finished overlay
        // through its `cachedCamera()`.
        camera = cam->AddComponent<UICamera>();
        // Has to use the same name as `set_spriteName` below, since the sprites refer to their
        // image by that string.
        UISpriteCatalogue::Default()->AddRoundedRect("bench_button", 48, 48, 12, Color::white());
        for (int i = 0; i < sprites; ++i) {
            GameObject* go = root->CreateChild("Sprite" + std::to_string(i));
            go->set_layer(UIRoot::kLayer);
            auto* s = go->AddComponent<UISprite>();
            s->set_spriteName("bench_button");
            s->type = UISprite::Type::Sliced;
            s->SetDimensions(120, 60);
            // Six to a row: sprite 7 is in column 1 of row 1, at x = 110 - 300 = -190 and y = 60 -
            // 600 = -540. A step of 110 under a width of 120 makes neighbours overlap by 10.
            go->transform()->set_localPosition(
                {static_cast<float>(i % 6) * 110 - 300, static_cast<float>(i / 6) * 60 - 600, 0});
        }
        for (int i = 0; i < labels; ++i) {
            GameObject* go = root->CreateChild("Label" + std::to_string(i));
            go->set_layer(UIRoot::kLayer);
            auto* l = go->AddComponent<UILabel>();
            l->SetDimensions(200, 40);
            // Gives the labels different texts: label 2 reads "1074 coins".
            l->set_text(std::to_string(1000 + i * 37) + " coins");
        }
    }
};

void BM_RebuildOverlay(benchmark::State& state) {
    Hud hud(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        // Called directly, with no engine frame around it, so the timing holds the rebuild alone.
        UISystem::Rebuild(*hud.camera);
        benchmark::DoNotOptimize(hud.camera->cachedCamera()->overlay().vertices().data());
    }
}
// Each pair is sprites, then labels, matching `range(0)` and `range(1)`.
BENCHMARK(BM_RebuildOverlay)->Args({50, 10})->Args({200, 40});

void BM_AdvanceTweens(benchmark::State& state) {
    Engine engine;
    GameObject* go = engine.scene().CreateGameObject("Target");
    // All the tweens move the same transform. At 0.016 a step, a duration of 1000 takes 62,500
    // steps to run through once.
    for (int i = 0; i < state.range(0); ++i)
        Tweens::LocalMove(go->transform(), {1, 2, 3}, 1000.0f)->SetLoops(-1);
    TweenSystem* system = TweenSystem::Get();
    for (auto _ : state)
        system->Advance(0.016f, 0.016f);
}
BENCHMARK(BM_AdvanceTweens)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
