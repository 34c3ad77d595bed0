// The whole game headless with the test dropper on and about 150 coins on the field, beside the
// physics-only pushed field of the same machine, coin count and coin shapes, in the same run.
// realtime_factor is simulated seconds per wall-clock second; game_cost_ratio (on the physics case) is
// what a simulated second of the whole game costs over the same second of physics alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "content/machine/MachineTolvane.h"
#include "content/machine/TolvaneGeometry.h"
#include "data/progression/PlayerStats.h"
#include "engine/core/Core.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "machine/coins/Coin.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/drop/AutoCoinDropper.h"
#include "machine/drop/CoinDropSystem.h"
#include "machine/field/ItemStorage.h"
#include "tests/support/GameHarness.h"

namespace {

constexpr int kCoinsOnField = 150;
constexpr int kMeasuredFrames = 600;  // 10 s of simulated time at 60 frames a second
constexpr double kFrame = 1.0 / 60.0;

/// What the game case saw, for the physics case to match and compare with.
struct GameFigures {
    double realtime_factor = 0.0;
    double box_share = 0.3;
    bool measured = false;
};
GameFigures g_game;

double BoxShare(const std::vector<Coin*>& coins) {
    if (coins.empty())
        return 0.0;
    const auto boxes =
        std::count_if(coins.begin(), coins.end(), [](Coin* c) { return c->uses_box_collider(); });
    return static_cast<double>(boxes) / static_cast<double>(coins.size());
}

std::vector<Coin*> CoinsOnField() {
    std::vector<Coin*> coins;
    if (ItemStorage* storage = ItemStorage::Instance())
        for (ItemCollectable* item : storage->CollectablesOnField())
            if (auto* coin = dynamic_cast<Coin*>(item))
                coins.push_back(coin);
    return coins;
}

/// Drops one more coin through the game's own paid drop at a random point of the drop strip.
void DropOne() {
    engine::Random& random = engine::Random::Default();
    if (CoinDropSystem* drops = CoinDropSystem::Instance())
        drops->drop_coin({random.Range(-0.7f, 0.7f), tolvane::kDropStripY,
                          random.Range(tolvane::kDropZoneFrontMarkerZ, tolvane::kDropZoneBackMarkerZ)});
}

void BM_Game(benchmark::State& state) {
    GameHarness::Options options;
    options.show_debug_log = false;
    options.seed = 7;
    GameHarness game(options);
    game.Start();
    game.RunUntilLoaded();
    engine::Log::SetEnabled(false);
    PlayerStats::SetAmount(PlayerResourceType::PrimaryCurrency, 1000000);
    if (engine::GameObject* object = game.engine().scene().Find("AutoCoinDropper"))
        object->GetComponent<AutoCoinDropper>()->toggle = true;
    // Fill the field, then let the pile settle into its pushed rhythm.
    for (int frame = 0; frame < 60 * 60 && ItemStorage::Instance()->NumCoinsOnBoard() < kCoinsOnField;
         ++frame) {
        if (frame % 3 == 0)
            DropOne();
        game.Frame();
    }
    game.RunSeconds(10.0);

    long coins = 0;
    for (auto _ : state) {
        // Hold the field near its size: the dropper's taps plus a drop whenever it runs short.
        if (ItemStorage::Instance()->NumCoinsOnBoard() < kCoinsOnField)
            DropOne();
        game.Frame(kFrame);
        coins += ItemStorage::Instance()->NumCoinsOnBoard();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["realtime_factor"] = benchmark::Counter(frames * kFrame, benchmark::Counter::kIsRate);
    state.counters["coins_on_field"] = static_cast<double>(coins) / frames;
    g_game.box_share = BoxShare(CoinsOnField());
    state.counters["box_share"] = g_game.box_share;
    engine::Log::SetEnabled(true);
}

/// Puts coins that left the field back above the drop strip, so the count stays constant.
class CoinRecycler : public engine::Component {
    DECLARE_COMPONENT(CoinRecycler)
public:
    std::vector<engine::Handle<engine::Rigidbody>> coins;
    engine::Random random{11};
    void FixedUpdate() override {
        for (auto& handle : coins) {
            engine::Rigidbody* coin = handle.get();
            if (!coin || coin->transform()->position().y > -0.15f)
                continue;
            coin->transform()->SetPositionAndRotation(
                {random.Range(-0.7f, 0.7f), tolvane::kDropStripY + 0.75f,
                 random.Range(tolvane::kDropZoneFrontMarkerZ, tolvane::kDropZoneBackMarkerZ)},
                engine::Quaternion::identity());
            coin->set_velocity(engine::Vector3::zero());
            coin->set_angularVelocity(engine::Vector3::zero());
        }
    }
};

void BM_PhysicsOnly(benchmark::State& state) {
    engine::Engine engine;
    engine.AddSystem<engine::PhysicsSystem>();
    engine::Scene& scene = engine.scene();
    // The same machine: its template cloned and switched on, with no managers around it.
    engine::GameObject* holder = scene.CreateGameObject("Templates");
    Machine* machine_template = content::BuildMachineTolvane(holder);
    engine::GameObject* machine = scene.Instantiate(machine_template->gameObject(), engine::Vector3::zero(),
                                                    engine::Quaternion::identity());
    machine->SetActive(true);
    const engine::GameObject* gold = machine_template->m_default_coin_template.front().get()->gameObject();
    auto* recycler = scene.CreateGameObject("Recycler")->AddComponent<CoinRecycler>();
    engine::Random random(5);
    for (int i = 0; i < kCoinsOnField; ++i) {
        // Laid in loose layers over the board, colliders in the game's proportion.
        const int layer = i / 40, cell = i % 40;
        const engine::Vector3 at{-0.76f + 0.38f * static_cast<float>(cell % 5) + random.Range(-0.03f, 0.03f),
                                 tolvane::kCoinThickness * (0.5f + static_cast<float>(layer)) + 0.01f,
                                 -0.3f - 0.25f * static_cast<float>(cell / 5)};
        engine::GameObject* object = scene.Instantiate(gold, at, engine::Quaternion::Euler(0, 30.0f * i, 0));
        object->SetActive(true);
        object->GetComponent<Coin>()->enable_box_collider(random.Value() < g_game.box_share);
        recycler->coins.emplace_back(object->GetComponent<engine::Rigidbody>());
    }
    engine.RunFrames(60 * 20, kFrame);  // the same warm-up: settle and push

    for (auto _ : state)
        engine.Frame(kFrame);
    const double frames = static_cast<double>(state.iterations());
    state.counters["realtime_factor"] = benchmark::Counter(frames * kFrame, benchmark::Counter::kIsRate);
    state.counters["box_share"] = g_game.box_share;
}

void Register() {
    benchmark::RegisterBenchmark("Game/autoplay/150", BM_Game)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(kMeasuredFrames);
    benchmark::RegisterBenchmark("PhysicsOnly/pushed/150", BM_PhysicsOnly)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(kMeasuredFrames);
}

/// Prints the ratio of the two real-time factors after both cases ran.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> copy = runs;
        for (Run& run : copy) {
            const std::string name = run.benchmark_name();
            auto it = run.counters.find("realtime_factor");
            if (it == run.counters.end())
                continue;
            const double factor = it->second.value;
            if (name.rfind("Game/", 0) == 0)
                m_game = factor;
            if (name.rfind("PhysicsOnly/", 0) == 0) {
                m_physics = factor;
                run.counters["game_cost_ratio"] = m_game > 0.0 ? m_physics / m_game : 0.0;
            }
        }
        ConsoleReporter::ReportRuns(copy);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (m_game > 0.0 && m_physics > 0.0)
            std::printf(
                "realtime factors: game %.1f, physics alone %.1f; the game costs %.0f%% over physics\n",
                m_game, m_physics, (m_physics / m_game - 1.0) * 100.0);
    }

private:
    double m_game = 0.0;
    double m_physics = 0.0;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Register();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
