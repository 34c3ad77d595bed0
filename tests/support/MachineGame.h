#pragma once
// The whole game headless with only the engine systems the machine needs (input, physics on real
// Bullet, tweens) and no host, on the game harness: a temporary data directory, a hand-driven frame
// clock, a fixed wall clock and a seed. It can run frames and seconds, restart on the same data and
// drop coins as a player would.
#include <vector>

#include "data/progression/PlayerStats.h"
#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/tween/TweenSystem.h"
#include "machine/coins/Coin.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/field/ItemStorage.h"
#include "tests/support/GameHarness.h"

class MachineGame {
public:
    static constexpr double kFrame = GameHarness::kFrame;

    explicit MachineGame(unsigned seed = 1) : m_harness(OptionsFor(seed)) {}

    /// Builds the main scene and runs frames until the start-up (and a new player's deferred
    /// start-up) is done.
    void Start() {
        m_harness.Boot();
        RunFrames(3);
    }
    /// Quits (which saves), then starts a new run on the same data.
    void Restart() {
        Quit();
        Start();
    }
    /// Quits the game and writes the preference store, as the game's process does on its way out.
    void Quit() {
        m_harness.Quit();
        if (engine::PreferenceStore* prefs = m_harness.prefs())
            prefs->Save();
    }
    void Shutdown() { m_harness.Shutdown(); }

    void Frame() { m_harness.Frame(kFrame); }
    void RunFrames(int count) { m_harness.RunFrames(count, kFrame); }
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds / kFrame + 0.5)); }

    engine::Engine& engine() { return m_harness.engine(); }
    engine::Scene& scene() { return engine().scene(); }
    Machine* machine() { return MachineManager::CurrentMachine(); }
    ItemStorage* storage() { return ItemStorage::Instance(); }
    static int Wallet() { return PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency); }
    static void SetWallet(int coins) { PlayerStats::SetAmount(PlayerResourceType::PrimaryCurrency, coins); }

    /// The coins listed on the field.
    std::vector<Coin*> Coins() {
        std::vector<Coin*> coins;
        for (ItemCollectable* item : storage()->CollectablesOnField())
            if (auto* coin = dynamic_cast<Coin*>(item))
                coins.push_back(coin);
        return coins;
    }
    /// Takes every item off the field (no rewards) and empties the coin pool: an empty board. The
    /// machine's special-coin guarantee is held off meanwhile, so no special coin takes the last one's
    /// place.
    void ClearField() {
        const bool loaded = MachineManager::IsMachineLoaded();
        MachineManager::set_IsMachineLoaded(false);
        storage()->discard_all_items();
        MachineManager::set_IsMachineLoaded(loaded);
        Coin::clear_coin_pool();
    }

private:
    static GameHarnessOptions OptionsFor(unsigned seed) {
        GameHarnessOptions options;
        options.with_host = false;
        options.show_debug_log = false;
        options.seed = seed;
        options.add_systems = [](engine::Engine& engine) {
            engine.AddSystem<engine::InputSystem>();
            engine.AddSystem<engine::PhysicsSystem>();
            engine.AddSystem<engine::TweenSystem>();
        };
        return options;
    }

    GameHarness m_harness;
};
