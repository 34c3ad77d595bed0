// Cost of the engine core per frame: many updating components, many live routines, and event raises.
#include <benchmark/benchmark.h>

#include "engine/core/Core.h"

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

}  // namespace

BENCHMARK_MAIN();
