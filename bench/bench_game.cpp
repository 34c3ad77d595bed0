// The whole game headless with the test dropper on and about 150 coins on the field, beside the
// physics-only pushed field of the same machine, coins and coin shapes, in the same run.
//
// Like with like: the physics case starts from the game's own field (every coin's pose, velocities,
// collider shape and sleep state, taken when the game's measured frames begin), receives the same
// coin drops at the same frames, poses and velocities, and runs the same frames with the game's time
// scale, fixed step and step phase, so both simulate the same seconds with the same steps. It is the
// same machine in the same state: the surfaces' materials as the game set them for the coin count
// (the board's friction falls as the field fills), the plow at the game's place, direction and speed,
// the parts the game keeps switched off (the lowered coin walls) off, every coin's material and drag
// as the game had them. Its world is built and its sleeping coins put to sleep before the
// measurement, as the game's are. Coins that leave the board are taken off the field in both (the
// game pools them through its triggers). What the physics case lacks is the game: its components,
// triggers, routines, events and coin logic (and what that logic does to the physics after the start:
// the landing coins' lower friction, the drag of effects).
//
// realtime_factor is simulated seconds per second of CPU time (the rate counters divide by it, which
// keeps a loaded machine's waits out of the figure); game_cost_ratio (on the physics case) is
// what a simulated second of the whole game costs over the same second of physics alone; awake_bodies
// is the mean number of moving bodies per frame (the two fields drift apart as any two piles do).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/machine/MachineTolvane.h"
#include "content/machine/TolvaneGeometry.h"
#include "data/progression/PlayerStats.h"
#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "machine/coins/Coin.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/drop/AutoCoinDropper.h"
#include "machine/drop/CoinDropSystem.h"
#include "machine/field/ItemStorage.h"
#include "machine/plow/Plow.h"
#include "tests/support/GameHarness.h"

namespace {

constexpr int kCoinsOnField = 150;
constexpr int kMeasuredFrames = 600;  // 10 s of real time at 60 frames a second
constexpr double kFrame = 1.0 / 60.0;

/// A coin's physical state: where it is, how it moves, its collider shape and material, its drag,
/// whether it sleeps.
struct CoinState {
    engine::Vector3 position;
    engine::Quaternion rotation = engine::Quaternion::identity();
    engine::Vector3 velocity;
    engine::Vector3 angular_velocity;
    std::shared_ptr<engine::PhysicMaterial> material;  // a copy: the game's objects end with the game
    float drag = 0.0f;
    float angular_drag = 0.0f;
    bool box = false;
    bool asleep = false;
};

/// Where the plow is, which way it moves and how fast.
struct PlowMotion {
    float z = 0.0f;
    bool forward = false;
    float speed = 0.0f;
    bool found = false;
};

/// A coin that entered the field during the game's measured frames (frame 0 is the unmeasured frame
/// before them).
struct Drop {
    int frame = 0;
    CoinState coin;
};

/// What the game case saw, for the physics case to replay and compare with.
struct GameFigures {
    std::vector<CoinState> field;
    std::vector<Drop> drops;
    // The machine's objects with an enabled collider other than coins, with a copy of its material.
    std::map<std::string, std::shared_ptr<engine::PhysicMaterial>> machine_parts;
    PlowMotion plow;
    float time_scale = 1.0f;
    float fixed_step = 0.02f;
    double step_fraction = 0.0;  // how far the fixed-step clock is into its next step
    double realtime_factor = 0.0;
    bool measured = false;
};
GameFigures g_game;

std::vector<Coin*> CoinsOnField() {
    std::vector<Coin*> coins;
    if (ItemStorage* storage = ItemStorage::Instance())
        for (ItemCollectable* item : storage->CollectablesOnField())
            if (auto* coin = dynamic_cast<Coin*>(item))
                coins.push_back(coin);
    return coins;
}

std::shared_ptr<engine::PhysicMaterial> CopyOf(const std::shared_ptr<engine::PhysicMaterial>& material) {
    return material ? std::make_shared<engine::PhysicMaterial>(*material) : nullptr;
}

CoinState StateOf(const Coin& coin) {
    CoinState state;
    const engine::Transform* t = coin.transform();
    state.position = t->position();
    state.rotation = t->rotation();
    if (const auto* body = coin.GetComponent<engine::Rigidbody>()) {
        state.velocity = body->velocity();
        state.angular_velocity = body->angularVelocity();
        state.drag = body->drag();
        state.angular_drag = body->angularDrag();
        state.asleep = body->IsSleeping();
    }
    state.box = coin.uses_box_collider();
    if (const engine::Collider* collider = coin.ChosenCollider())
        state.material = CopyOf(collider->sharedMaterial());
    return state;
}

double BoxShare(const std::vector<CoinState>& coins) {
    if (coins.empty())
        return 0.0;
    const auto boxes = std::count_if(coins.begin(), coins.end(), [](const CoinState& c) { return c.box; });
    return static_cast<double>(boxes) / static_cast<double>(coins.size());
}

/// The objects that carry an enabled collider and are no coin, by name, with their materials.
std::map<std::string, std::shared_ptr<engine::PhysicMaterial>> MachineParts(const engine::Scene& scene) {
    std::map<std::string, std::shared_ptr<engine::PhysicMaterial>> parts;
    for (const engine::Collider* collider : scene.FindObjectsOfType<engine::Collider>())
        if (collider->enabled() && !collider->GetComponent<Coin>())
            parts[collider->gameObject()->name()] = CopyOf(collider->sharedMaterial());
    return parts;
}

PlowMotion MotionOf(const engine::Scene& scene) {
    PlowMotion motion;
    if (const Plow* plow = scene.FindObjectOfType<Plow>()) {
        motion.z = plow->CurrentZ();
        motion.forward = plow->CurrentState() == Plow::PlowState::Forward;
        motion.speed = plow->CurrentSpeed();
        motion.found = true;
    }
    return motion;
}

/// Sets the plow of the physics case going as the game's went.
void MatchPlow(engine::Scene& scene, const PlowMotion& motion) {
    Plow* plow = scene.FindObjectOfType<Plow>();
    if (!plow || !motion.found)
        return;
    for (int setting = 0; setting <= 2; ++setting)
        if (Plow::SpeedForSetting(plow->m_speed, setting) == motion.speed)
            plow->ModifySpeed(setting);
    engine::Transform* t = plow->transform();
    engine::Vector3 at = t->position();
    if (motion.forward != (plow->CurrentState() == Plow::PlowState::Forward)) {
        // The stroke turns where it ends: a still step at the far end sets the direction.
        at.z = motion.forward ? plow->MinZ() : plow->MaxZ();
        t->set_position(at);
        plow->Advance(0.0f, {});
    }
    at.z = motion.z;
    t->set_position(at);
}

int AwakeBodies(engine::Engine& engine) {
    const auto* physics = engine.GetSystem<engine::PhysicsSystem>();
    return physics ? physics->ActiveBodyCount() : 0;
}

/// Drops one more coin through the game's own paid drop at a random point of the drop strip.
void DropOne() {
    engine::Random& random = engine::Random::Default();
    if (CoinDropSystem* drops = CoinDropSystem::Instance())
        drops->drop_coin({random.Range(-0.7f, 0.7f), tolvane::kDropStripY,
                          random.Range(tolvane::kDropZoneFrontMarkerZ, tolvane::kDropZoneBackMarkerZ)});
}

// One measured frame of each case, kept out of line so that a profiler can collect exactly these
// (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*MeasuredGameFrame*').
[[gnu::noinline]] void MeasuredGameFrame(GameHarness& game) {
    game.Frame(kFrame);
}
[[gnu::noinline]] void MeasuredPhysicsFrame(engine::Engine& engine) {
    engine.Frame(kFrame);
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

    // The field as the measured frames find it, and every coin that enters it from here on.
    g_game = GameFigures{};
    for (Coin* coin : CoinsOnField())
        g_game.field.push_back(StateOf(*coin));
    g_game.machine_parts = MachineParts(game.engine().scene());
    g_game.plow = MotionOf(game.engine().scene());
    g_game.time_scale = engine::Time::timeScale();
    g_game.fixed_step = engine::Time::fixedDeltaTime();
    int frame = 0;
    const auto listener = CoinDropSystem::coin_drop_event.Add([&frame](Coin* coin) {
        if (coin)
            g_game.drops.push_back({frame, StateOf(*coin)});
    });
    // One frame outside the measurement, as the physics case needs one to create its bodies.
    if (ItemStorage::Instance()->NumCoinsOnBoard() < kCoinsOnField)
        DropOne();
    game.Frame(kFrame);
    g_game.step_fraction = game.engine().fixedStepFraction();

    long coins = 0;
    long awake = 0;
    for (auto _ : state) {
        ++frame;
        // Hold the field near its size: the dropper's taps plus a drop whenever it runs short.
        if (ItemStorage::Instance()->NumCoinsOnBoard() < kCoinsOnField)
            DropOne();
        MeasuredGameFrame(game);
        coins += ItemStorage::Instance()->NumCoinsOnBoard();
        awake += AwakeBodies(game.engine());
    }
    CoinDropSystem::coin_drop_event.Remove(listener);
    const double frames = static_cast<double>(state.iterations());
    const double simulated = frames * kFrame * g_game.time_scale;
    state.counters["realtime_factor"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["coins_on_field"] = static_cast<double>(coins) / frames;
    state.counters["awake_bodies"] = static_cast<double>(awake) / frames;
    state.counters["box_share"] = BoxShare(g_game.field);
    state.counters["drops"] = static_cast<double>(g_game.drops.size());
    state.counters["time_scale"] = g_game.time_scale;
    g_game.measured = true;
    engine::Log::SetEnabled(true);
}

/// Places coins as the game had them: the field it started from and the drops at their frames; takes
/// off the field every coin that fell off the board, as the game's front and gutter triggers do.
class FieldReplay : public engine::Component {
    DECLARE_COMPONENT(FieldReplay)
public:
    std::vector<engine::Handle<engine::GameObject>> coins;  // on the field, then the drops in order
    size_t next_drop = 0;

    static void Place(engine::GameObject* object, const CoinState& state) {
        if (!object)
            return;  // a clone that its own hooks destroyed
        object->transform()->SetPositionAndRotation(state.position, state.rotation);
        object->SetActive(true);
        if (auto* coin = object->GetComponent<Coin>()) {
            coin->enable_box_collider(state.box);
            if (state.material)
                coin->set_collider_physic_material(state.material);
        }
        if (auto* body = object->GetComponent<engine::Rigidbody>()) {
            body->set_drag(state.drag);
            body->set_angularDrag(state.angular_drag);
        }
        SetMotion(object, state);
    }
    /// Velocities and sleep state (again once the body exists: building the world wakes everything).
    static void SetMotion(engine::GameObject* object, const CoinState& state) {
        if (auto* body = object ? object->GetComponent<engine::Rigidbody>() : nullptr) {
            body->set_velocity(state.velocity);
            body->set_angularVelocity(state.angular_velocity);
            if (state.asleep)
                body->Sleep();
        }
    }
    /// Drops the coins that entered the game's field in `frame`.
    void DropFrame(int frame) {
        for (; next_drop < g_game.drops.size() && g_game.drops[next_drop].frame <= frame; ++next_drop) {
            const size_t index = g_game.field.size() + next_drop;
            if (engine::GameObject* object = index < coins.size() ? coins[index].get() : nullptr)
                Place(object, g_game.drops[next_drop].coin);
        }
    }
    int OnField() const {
        return static_cast<int>(std::count_if(coins.begin(), coins.end(), [](const auto& handle) {
            const engine::GameObject* object = handle.get();
            return object && object->activeSelf();
        }));
    }
    void FixedUpdate() override {
        for (auto& handle : coins)
            if (engine::GameObject* object = handle.get();
                object && object->activeSelf() && object->transform()->position().y < -0.15f)
                object->SetActive(false);
    }
};

void BM_PhysicsOnly(benchmark::State& state) {
    if (!g_game.measured) {
        state.SkipWithError("runs after the game case, whose field it replays");
        return;
    }
    engine::Engine engine;
    engine.AddSystem<engine::PhysicsSystem>();
    engine.time().time_scale = g_game.time_scale;
    engine.time().fixed_delta_time = g_game.fixed_step;
    engine::Scene& scene = engine.scene();
    // The same machine: its template cloned and switched on, with no managers around it.
    engine::GameObject* holder = scene.CreateGameObject("Templates");
    Machine* machine_template = content::BuildMachineTolvane(holder);
    engine::GameObject* machine = scene.Instantiate(machine_template->gameObject(), engine::Vector3::zero(),
                                                    engine::Quaternion::identity());
    machine->SetActive(true);
    // What the game keeps switched off (the lowered coin walls) is off here too; the rest has the
    // game's materials.
    for (engine::Collider* collider : scene.FindObjectsOfType<engine::Collider>()) {
        if (collider->GetComponent<Coin>())
            continue;
        const auto part = g_game.machine_parts.find(collider->gameObject()->name());
        if (part == g_game.machine_parts.end())
            collider->gameObject()->SetActive(false);
        else if (part->second)
            collider->set_sharedMaterial(part->second);
    }
    MatchPlow(scene, g_game.plow);
    const engine::GameObject* gold = machine_template->m_default_coin_template.front().get()->gameObject();
    auto* replay = scene.CreateGameObject("Replay")->AddComponent<FieldReplay>();
    for (size_t i = 0; i < g_game.field.size() + g_game.drops.size(); ++i) {
        engine::GameObject* object =
            scene.Instantiate(gold, engine::Vector3::zero(), engine::Quaternion::identity());
        object->SetActive(false);
        replay->coins.emplace_back(object);
    }
    for (size_t i = 0; i < g_game.field.size(); ++i)
        FieldReplay::Place(replay->coins[i].get(), g_game.field[i]);
    // A query brings the physics world up to date with the scene: every body and shape is built here,
    // outside the measurement, as the game's are. Building wakes everything; what slept sleeps again.
    if (auto* physics = engine.GetSystem<engine::PhysicsSystem>()) {
        engine::RaycastHit ignored;
        physics->Raycast(engine::Vector3{0.0f, 10.0f, 0.0f}, engine::Vector3::down(), ignored, 1.0f, ~0u,
                         false);
    }
    for (size_t i = 0; i < g_game.field.size(); ++i)
        FieldReplay::SetMotion(replay->coins[i].get(), g_game.field[i]);
    // The unmeasured frame brings the fixed-step clock to the game's phase without stepping.
    replay->DropFrame(0);
    engine.Frame(g_game.time_scale > 0.0f ? g_game.step_fraction * g_game.fixed_step / g_game.time_scale
                                          : 0.0);

    int frame = 0;
    long coins = 0;
    long awake = 0;
    for (auto _ : state) {
        replay->DropFrame(++frame);
        MeasuredPhysicsFrame(engine);
        coins += replay->OnField();
        awake += AwakeBodies(engine);
    }
    const double frames = static_cast<double>(state.iterations());
    const double simulated = frames * kFrame * g_game.time_scale;
    state.counters["realtime_factor"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["coins_on_field"] = static_cast<double>(coins) / frames;
    state.counters["awake_bodies"] = static_cast<double>(awake) / frames;
    state.counters["box_share"] = BoxShare(g_game.field);
    state.counters["drops"] = static_cast<double>(replay->next_drop);
    state.counters["time_scale"] = engine.time().time_scale;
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
