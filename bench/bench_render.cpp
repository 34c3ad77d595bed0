// Frame time through the GL back end at 540x960: a plain field of 300 cylinder coins with 200 overlay
// quads, and the full machine frame (the dressed cabinet, 300 coins of every look, the three segmented
// lights partly lit, a HUD's worth of overlay quads).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>

#include "engine/render/Renderer.h"
#include "tests/support/MachineShowcase.h"

#include "engine/core/Core.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"

namespace {

using namespace engine;

void BuildField(Scene& scene) {
    GameObject* cam_go = scene.CreateGameObject("Main Camera");
    cam_go->transform()->set_position({0, 9, -9});
    cam_go->transform()->set_rotation(Quaternion::Euler(45, 0, 0));
    cam_go->AddComponent<Camera>()->cullingMask = ~(1u << 5);
    GameObject* light = scene.CreateGameObject("Light");
    light->transform()->set_rotation(Quaternion::Euler(50, -30, 0));
    light->AddComponent<Light>();
    CreatePrimitiveObject(scene, PrimitiveType::Plane, Material::Create(ShaderType::Lit, Color::gray()),
                          "Floor");
    auto gold = Material::Create(ShaderType::Lit, Color{1.0f, 0.8f, 0.2f});
    auto silver = Material::Create(ShaderType::Lit, Color{0.8f, 0.8f, 0.85f});
    for (int i = 0; i < 300; ++i) {
        GameObject* coin =
            CreatePrimitiveObject(scene, PrimitiveType::Cylinder, i % 7 == 0 ? silver : gold, "Coin");
        coin->transform()->set_position(
            {-4.0f + static_cast<float>(i % 20) * 0.42f, 0.05f + static_cast<float>(i / 100) * 0.1f,
             -2.0f + static_cast<float>((i / 20) % 5) * 0.8f + static_cast<float>(i / 100) * 0.2f});
        coin->transform()->set_localScale({0.4f, 0.04f, 0.4f});
        coin->transform()->set_rotation(
            Quaternion::Euler(static_cast<float>(i % 11) * 3.0f, static_cast<float>(i) * 17.0f, 0));
    }
    GameObject* ui_go = scene.CreateGameObject("UI Camera");
    auto* ui = ui_go->AddComponent<Camera>();
    ui->orthographic = true;
    ui->depth = 1;
    ui->clearFlags = Camera::ClearFlags::Depth;
    ui->cullingMask = 1u << 5;
    for (int i = 0; i < 200; ++i) {
        float x = static_cast<float>(i % 10) * 54.0f, y = 700.0f + static_cast<float>(i / 10) * 12.0f;
        Color c{0.2f, 0.4f, 0.9f, 0.6f};
        UIVertex q[4] = {{{x, y}, {0, 0}, c},
                         {{x, y + 40}, {0, 1}, c},
                         {{x + 50, y + 40}, {1, 1}, c},
                         {{x + 50, y}, {1, 0}, c}};
        // Four clipped panels of fifty quads each, as scroll views batch.
        Rect clip{0, 700.0f + static_cast<float>(i / 50) * 60.0f, 540, 60};
        ui->overlay().AddQuad(nullptr, q, &clip, {4, 4});
    }
}

/// HUD-like overlay: a band of panels at the top and a row of buttons at the bottom, 200 quads.
void AddOverlay(Scene& scene) {
    GameObject* ui_go = scene.CreateGameObject("UI Camera");
    auto* ui = ui_go->AddComponent<Camera>();
    ui->orthographic = true;
    ui->depth = 1;
    ui->clearFlags = Camera::ClearFlags::Depth;
    ui->cullingMask = 1u << 5;
    for (int i = 0; i < 200; ++i) {
        const bool top = i < 120;
        const float x = static_cast<float>(i % 20) * 27.0f;
        const float y = top ? 900.0f - static_cast<float>(i / 20) * 10.0f
                            : 20.0f + static_cast<float>((i - 120) / 20) * 14.0f;
        Color c{0.1f, 0.12f, 0.3f, 0.7f};
        UIVertex q[4] = {{{x, y}, {0, 0}, c},
                         {{x, y + 24}, {0, 1}, c},
                         {{x + 25, y + 24}, {1, 1}, c},
                         {{x + 25, y}, {1, 0}, c}};
        Rect clip{0, top ? 840.0f : 0.0f, 540, 120};
        ui->overlay().AddQuad(nullptr, q, &clip, {2, 2});
    }
}

void LightSomeSegments(MachineShowcase& showcase) {
    int lit = 3;
    for (content::looks::IndicatorLook* light :
         {&showcase.cabinet.premium, &showcase.cabinet.special, &showcase.cabinet.mysteryBox}) {
        for (int i = 0; i < lit && i < static_cast<int>(light->segments.size()); ++i) {
            light->segments[static_cast<size_t>(i)]->set_sharedMaterial(light->active);
            light->decorations[static_cast<size_t>(i)]->SetActive(true);
        }
        lit += 2;
    }
}

/// CPU time of the whole process (every thread: the software rasteriser's workers too), in seconds.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// Opens the 540x960 window, builds the scene with `build`, paints a few frames (uploads and first
/// paints), then times frames. Besides wall-clock fps it reports the CPU time that all threads spent
/// per frame, which says how much work a frame is even when other programs share the machine.
template <class Build>
void RunFrames(benchmark::State& state, Build build, bool keep_static_layer = true) {
    Window::Options options;
    options.vsync = false;
    options.hidden = false;
    auto window = Window::Create(options);
    if (!window) {
        state.SkipWithError("no display or no OpenGL 3.3");
        return;
    }
    Screen::SetSize(540, 960);
    {
        Engine engine;
        auto* render = engine.AddSystem<RenderSystem>(window.get());
        if (auto* gl = dynamic_cast<GLRenderBackend*>(&render->backend()))
            gl->set_static_cache_enabled(keep_static_layer);
        build(engine.scene(), state);
        engine.RunFrames(5, 1.0 / 60.0);
        int frames = 0;
        const double cpu_start = ProcessCpuSeconds();
        auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            window->PumpEvents();
            engine.Frame(1.0 / 60.0);
            ++frames;
        }
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cpu = ProcessCpuSeconds() - cpu_start;
        state.counters["fps"] = seconds > 0 ? frames / seconds : 0.0;
        state.counters["cpu_ms_per_frame"] = frames > 0 ? cpu * 1000.0 / frames : 0.0;
        state.counters["draw_calls"] = render->stats().draw_calls;
        state.counters["instances"] = render->stats().instances;
        state.counters["discs"] = render->stats().disc_instances;
        if (auto* gl = dynamic_cast<GLRenderBackend*>(&render->backend()))
            state.counters["static_layer_hits"] = gl->static_layer_counts().hits;
        engine.scene().Clear();
    }
}

void BuildMachine(Scene& scene, benchmark::State& s) {
    MachineShowcase showcase;
    showcase.Build(scene, 300);
    LightSomeSegments(showcase);
    AddOverlay(scene);
    s.counters["coins"] = static_cast<double>(showcase.coins.size());
}

void BM_RenderMachineFrame(benchmark::State& state) {
    RunFrames(state, BuildMachine);
}
BENCHMARK(BM_RenderMachineFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

/// The same frame with the cabinet's static layer drawn every frame (what a moving camera costs).
void BM_RenderMachineFrameDrawingTheStaticLayer(benchmark::State& state) {
    RunFrames(state, BuildMachine, false);
}
BENCHMARK(BM_RenderMachineFrameDrawingTheStaticLayer)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

/// The machine frame at each quality level (0 "Fastest" to 4 "Fantastic"), with the texture resolution
/// limit the device grading gives the two lowest (half-resolution mesh textures).
void BM_RenderMachineFrameAtQuality(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    QualitySettings::SetQualityLevel(level, true);
    QualitySettings::set_masterTextureLimit(level <= 1 ? 1 : 0);
    state.SetLabel(QualitySettings::names()[static_cast<size_t>(level)]);
    RunFrames(state, BuildMachine);
    QualitySettings::ResetToDefaults();
}
BENCHMARK(BM_RenderMachineFrameAtQuality)
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

void BM_RenderCoinField(benchmark::State& state) {
    RunFrames(state, [](Scene& scene, benchmark::State&) { BuildField(scene); });
}
BENCHMARK(BM_RenderCoinField)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
