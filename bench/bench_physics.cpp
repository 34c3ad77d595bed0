// Cost of one 0.02 s physics step on a coin-pusher field: N coins with box, convex-hull or disc colliders,
// either settled (plow still, coins asleep) or pushed (plow sweeping). realtime_factor is simulated
// seconds per wall-clock second. Each case runs a fixed number of steps (10 simulated seconds, almost
// three plow cycles) so that every run measures the same stretch of the simulation: a pushed pile
// calms down over minutes, and a free iteration count would measure a different part of that.
#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdlib>
#include <string>

#include "engine/core/Core.h"
#include "engine/physics/PhysicsSystem.h"
#include "tests/support/PusherField.h"

using namespace engine;

namespace {

constexpr int kMeasuredSteps = 500;

void BM_PusherField(benchmark::State& state, pusher_field::CoinShape shape, int coins, bool pushed) {
    Engine engine;
    auto* physics = engine.AddSystem<PhysicsSystem>();
    pusher_field::Options options;
    options.coins = coins;
    options.shape = shape;
    options.plow_moving = false;
    // The pile is chaotic: any change to the contact work takes it down another path. Comparing builds
    // over several seeds (COINPUSHER_BENCH_SEED=3 ...) shows the cost apart from the path.
    if (const char* seed = std::getenv("COINPUSHER_BENCH_SEED"))
        options.seed = static_cast<uint32_t>(std::strtoul(seed, nullptr, 10));
    pusher_field::Field field(engine, options);
    field.Settle(8.0f);
    field.mover->moving = pushed;
    if (pushed)
        for (int i = 0; i < 100; ++i)
            field.Step();  // let the push spread through the pile before measuring
    long active = 0, manifolds = 0;
    const int recycled_before = field.recycler->recycled;
    for (auto _ : state) {
        field.Step();
        active += physics->ActiveBodyCount();
        manifolds += physics->ContactManifoldCount();
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["realtime_factor"] =
        benchmark::Counter(steps * Time::fixedDeltaTime(), benchmark::Counter::kIsRate);
    state.counters["awake_bodies"] = static_cast<double>(active) / steps;
    state.counters["manifolds"] = static_cast<double>(manifolds) / steps;
    // Coins that left the field over the measured stretch (put back by the recycler): the plow did push.
    state.counters["fallen"] = field.recycler->recycled - recycled_before;
}

void Register() {
    using pusher_field::CoinShape;
    for (CoinShape shape : {CoinShape::Box, CoinShape::Convex, CoinShape::Disc})
        for (bool pushed : {false, true})
            for (int coins : {100, 300, 600}) {
                std::string kind = pusher_field::CoinShapeName(shape);
                kind[0] = static_cast<char>(std::tolower(kind[0]));
                const std::string name = "PusherField/" + kind + "/" + std::to_string(coins) + "/" +
                                         (pushed ? "pushed" : "settled");
                benchmark::RegisterBenchmark(name.c_str(), BM_PusherField, shape, coins, pushed)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(kMeasuredSteps);
            }
}

const bool registered = (Register(), true);

}  // namespace

BENCHMARK_MAIN();
