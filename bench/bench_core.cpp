// Cost of the engine core per frame (many updating components, many live routines), of event raises,
// and of creating, destroying and switching off one object among many.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace {

class Spinner : public Component {
    DECLARE_COMPONENT(Spinner)
public:
    float angle = 0.0f;
    void Update() override { angle += Time::deltaTime() * 90.0f; }
    Routine Ticking() {
        for (;;) {
            co_await NextFrame{};
            angle += 1.0f;
        }
    }
};

void BM_CoreFrame(benchmark::State& state) {
    const int components = static_cast<int>(state.range(0));
    const int routines = static_cast<int>(state.range(1));
    Engine engine;
    std::vector<Spinner*> spinners;
    for (int i = 0; i < components; ++i)
        spinners.push_back(engine.scene().CreateGameObject("s")->AddComponent<Spinner>());
    for (int i = 0; i < routines; ++i)
        spinners[static_cast<size_t>(i) % spinners.size()]->StartCoroutine(
            spinners[static_cast<size_t>(i) % spinners.size()]->Ticking());
    engine.Frame(1.0 / 60.0);
    for (auto _ : state)
        engine.Frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations());
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CoreFrame)->Args({10000, 1000})->Unit(benchmark::kMicrosecond);

void BM_EventRaise(benchmark::State& state) {
    Event<int> e;
    int sum = 0;
    for (int i = 0; i < state.range(0); ++i)
        e.Add([&sum](int v) { sum += v; });
    for (auto _ : state) {
        e.Raise(1);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_EventRaise)->Arg(100);

// A scene of `count` root objects, each with an updating component and a renderer (the lists a
// create, destroy or switch touches: roots, objects, components, frame hooks, enabled renderers).
struct PopulatedScene {
    Engine engine;
    std::vector<Handle<GameObject>> live;
    uint64_t seed = 0x9E3779B97F4A7C15ull;

    explicit PopulatedScene(int count) {
        live.reserve(static_cast<size_t>(count) + kBatch);
        for (int i = 0; i < count; ++i)
            live.emplace_back(Make());
        engine.Frame(1.0 / 60.0);
    }
    GameObject* Make() {
        GameObject* go = engine.scene().CreateGameObject("o");
        go->AddComponent<Spinner>();
        go->AddComponent<MeshRenderer>();
        return go;
    }
    /// A live object anywhere in creation order, taken out of `live` (swap-remove).
    GameObject* TakeRandom() {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        const size_t at = static_cast<size_t>(seed % live.size());
        GameObject* go = live[at].get();
        live[at] = live.back();
        live.pop_back();
        return go;
    }
    GameObject* PeekRandom() {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return live[static_cast<size_t>(seed % live.size())].get();
    }
    static constexpr size_t kBatch = 64;
};

// Creating an object with two components while `count` others live (destroyed again untimed).
void BM_SceneCreate(benchmark::State& state) {
    PopulatedScene scene(static_cast<int>(state.range(0)));
    std::vector<GameObject*> made;
    for (auto _ : state) {
        for (size_t i = 0; i < PopulatedScene::kBatch; ++i)
            made.push_back(scene.Make());
        state.PauseTiming();
        for (GameObject* go : made)
            Object::DestroyImmediate(go);
        made.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(PopulatedScene::kBatch));
}
BENCHMARK(BM_SceneCreate)->Arg(1000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMicrosecond);

// Destroying objects picked anywhere in creation order while `count` live (replaced again untimed).
void BM_SceneDestroy(benchmark::State& state) {
    PopulatedScene scene(static_cast<int>(state.range(0)));
    std::vector<GameObject*> doomed;
    for (auto _ : state) {
        state.PauseTiming();
        for (size_t i = 0; i < PopulatedScene::kBatch; ++i)
            doomed.push_back(scene.TakeRandom());
        state.ResumeTiming();
        for (GameObject* go : doomed)
            Object::DestroyImmediate(go);
        state.PauseTiming();
        doomed.clear();
        for (size_t i = 0; i < PopulatedScene::kBatch; ++i)
            scene.live.emplace_back(scene.Make());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(PopulatedScene::kBatch));
}
BENCHMARK(BM_SceneDestroy)->Arg(1000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMicrosecond);

// Switching an object picked anywhere off and on again while `count` live.
void BM_SceneSwitchOffAndOn(benchmark::State& state) {
    PopulatedScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        GameObject* go = scene.PeekRandom();
        go->SetActive(false);
        go->SetActive(true);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SceneSwitchOffAndOn)->Arg(1000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
