#pragma once
// The whole game headless with the engine systems the machine needs (input, physics on real Bullet,
// tweens), in a temporary data directory with a hand-driven frame clock, a fixed wall clock and a
// seed. It can run frames and seconds, restart on the same data and drop coins as a player would.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/AppMain.h"
#include "app/startup/GameStatics.h"
#include "content/scene/MainScene.h"
#include "data/progression/PlayerStats.h"
#include "data/save/SavedDataManager.h"
#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/HostActivity.h"
#include "engine/platform/HostMessageQueue.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "engine/platform/WallClock.h"
#include "engine/tween/TweenSystem.h"
#include "machine/coins/Coin.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/field/ItemStorage.h"

class MachineGame {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit MachineGame(unsigned seed = 1) : m_seed(seed) {
        char pattern[] = "/tmp/coinpusher-machine-XXXXXX";
        const char* made = mkdtemp(pattern);
        m_dir = made ? made : std::filesystem::temp_directory_path() / "coinpusher-machine";
        m_clock.SetUtcTicks(engine::DateTime(2024, 3, 5, 12, 0, 0, engine::DateTimeKind::Utc).Ticks());
    }
    ~MachineGame() {
        Shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    MachineGame(const MachineGame&) = delete;
    MachineGame& operator=(const MachineGame&) = delete;

    /// Builds the main scene and runs frames until the start-up (and a new player's deferred
    /// start-up) is done.
    void Start() {
        Shutdown();
        GameStatics::ResetForNewRun();
        engine::DateTime::SetClock(&m_clock);
        engine::Random::Default().InitState(m_seed);
        const engine::DataPaths paths(m_dir);
        paths.EnsureDirectories();
        SavedDataManager::SetPathProvider([paths] { return SavedDataManager::DirectoriesOf(paths); });
        m_prefs = std::make_unique<engine::PreferenceStore>(paths.PreferenceStorePath());
        engine::PlayerPrefs::Bind(m_prefs.get());
        engine::HostActivity::Bind(nullptr);
        m_engine = std::make_unique<engine::Engine>();
        m_engine->AddSystem<engine::InputSystem>();
        m_engine->AddSystem<engine::PhysicsSystem>();
        m_engine->AddSystem<engine::TweenSystem>();
        content::BuildMainScene(m_engine->scene());
        if (AppMain* app = AppMain::Instance())
            app->showDebugLog = false;
        RunFrames(3);
    }
    /// Quits (which saves), then starts a new run on the same data.
    void Restart() {
        Quit();
        Start();
    }
    void Quit() {
        if (m_engine)
            m_engine->Quit();
        if (m_prefs)
            m_prefs->Save();
    }
    void Shutdown() {
        m_engine.reset();
        engine::HostMessageQueue::Main().Clear();
        engine::HostActivity::Bind(nullptr);
        engine::PlayerPrefs::Bind(nullptr);
        m_prefs.reset();
        engine::DateTime::SetClock(nullptr);
        SavedDataManager::SetPathProvider({});
        engine::Log::SetEnabled(true);
        engine::Log::SetTimeStamps(false);
        GameStatics::ResetForNewRun();
    }

    void Frame() { m_engine->Frame(kFrame); }
    void RunFrames(int count) { m_engine->RunFrames(count, kFrame); }
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds / kFrame + 0.5)); }

    engine::Engine& engine() { return *m_engine; }
    engine::Scene& scene() { return m_engine->scene(); }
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
    unsigned m_seed;
    std::filesystem::path m_dir;
    engine::ManualWallClock m_clock;
    std::unique_ptr<engine::PreferenceStore> m_prefs;
    std::unique_ptr<engine::Engine> m_engine;
};
