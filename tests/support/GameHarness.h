#pragma once
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/gui/GUIManager.h"
#include "content/scene/GameSystems.h"
#include "content/scene/MainScene.h"
#include "data/save/SavedDataManager.h"
#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/HostActivity.h"
#include "engine/platform/HostMessageQueue.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "engine/platform/WallClock.h"
#include "engine/render/Camera.h"
#include "engine/render/Window.h"
#include "hud/page/LoadingCosmetic.h"
#include "root/startup/AppMain.h"
#include "root/startup/GameStatics.h"
#include "tests/support/ScriptedHost.h"

struct GameHarnessOptions {
    bool with_host = true;
    bool test_mode = false;
    bool show_debug_log = true;
    unsigned seed = 1;
    /// Runs after the scene is built and before the first frame (replace managers, set fields).
    std::function<void(engine::Scene&)> before_start;
    /// Draws through OpenGL into this window when set (screenshot tests); headless otherwise.
    engine::Window* window = nullptr;
    /// The engine systems to run; every system of the game when unset.
    std::function<void(engine::Engine&)> add_systems;
    /// Off: `Boot` leaves the scene empty (a test of the boot screen builds the main scene itself).
    bool build_main_scene = true;
};

/// Boots the whole game headless in a temporary data directory with a hand-driven frame clock, a
/// fixed wall clock, a seed and the scripted host (or no host). A test can run frames and seconds,
/// pause, resume, quit and start again on the same data, as a fresh process would.
class GameHarness {
public:
    using Options = GameHarnessOptions;

    explicit GameHarness(Options options = Options()) : m_options(std::move(options)) {
        char pattern[] = "/tmp/coinpusher-harness-XXXXXX";
        const char* made = mkdtemp(pattern);
        m_dir = made ? made : std::filesystem::temp_directory_path() / "coinpusher-harness";
        m_clock.SetUtcTicks(engine::DateTime(2024, 3, 5, 12, 0, 0, engine::DateTimeKind::Utc).Ticks());
    }
    ~GameHarness() {
        Shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    Options& options() { return m_options; }

    /// Starts the game on the data directory (scene built; the first frame runs the start-up).
    void Boot() {
        Shutdown();
        GameStatics::ResetForNewRun();
        engine::DateTime::SetClock(&m_clock);
        engine::Random::Default().InitState(m_options.seed);
        const engine::DataPaths paths(m_dir);
        paths.EnsureDirectories();
        SavedDataManager::SetPathProvider([paths] { return SavedDataManager::DirectoriesOf(paths); });
        m_prefs = std::make_unique<engine::PreferenceStore>(paths.PreferenceStorePath());
        engine::PlayerPrefs::Bind(m_prefs.get());
        engine::HostActivity::Bind(m_options.with_host ? &m_host : nullptr);
        m_engine = std::make_unique<engine::Engine>();
        if (m_options.add_systems)
            m_options.add_systems(*m_engine);
        else
            content::AddGameSystems(*m_engine, m_options.window, false);
        if (m_options.build_main_scene)
            content::BuildMainScene(m_engine->scene());
        if (AppMain* app = AppMain::Instance()) {
            app->testMode = m_options.test_mode;
            app->showDebugLog = m_options.show_debug_log;
        }
        if (m_options.before_start)
            m_options.before_start(m_engine->scene());
    }

    /// Boots and runs the start-up frame.
    void Start() {
        Boot();
        Frame();
    }

    void Frame(double real_dt = kFrame) { m_engine->Frame(real_dt); }
    void RunFrames(int count, double real_dt = kFrame) { m_engine->RunFrames(count, real_dt); }
    void RunSeconds(double seconds, double real_dt = kFrame) {
        for (double t = 0.0; t < seconds; t += real_dt)
            m_engine->Frame(real_dt);
    }
    /// Runs frames until the loading cover has completed (and, for a returning player, the
    /// welcome-back dialog has shown).
    void RunUntilLoaded() {
        RunFrames(110);
        // A returning player's cover completes at the end of its fade over the welcome-back dialog.
        for (int i = 0; i < kCoverFadeFrames && !LoadingComplete(); ++i)
            Frame();
    }
    static bool LoadingComplete() {
        const LoadingCosmetic* cover = GUIManager::LoadingCosmetic();
        return !cover || cover->IsComplete();
    }

    /// Taps the screen where the main camera sees `world`, as a player's finger would: down in one frame,
    /// up in the next, through the window's input path (so a dialog over the point takes the tap).
    /// Returns false, tapping nothing, when there is no main camera or the point is behind it.
    bool TapWorldPoint(const engine::Vector3& world) {
        const std::optional<engine::Vector2> screen = ScreenPointOf(world);
        if (!screen)
            return false;
        TapScreenPoint(*screen);
        return true;
    }
    /// Taps a screen point (pixels, origin bottom-left).
    void TapScreenPoint(engine::Vector2 screen) {
        engine::InputSystem* input = m_engine->GetSystem<engine::InputSystem>();
        input->OnPointerDown(kTapFinger, screen);
        Frame();
        input->OnPointerUp(kTapFinger, screen);
        Frame();
    }
    /// Where the main camera shows `world` on the screen; none without a camera or behind it.
    std::optional<engine::Vector2> ScreenPointOf(const engine::Vector3& world) const {
        const engine::Camera* camera = GUIManager::MainCamera();
        if (!camera)
            return std::nullopt;
        const engine::Vector3 screen = camera->WorldToScreenPoint(world);
        if (screen.z <= camera->nearClipPlane)
            return std::nullopt;
        return engine::Vector2{screen.x, screen.y};
    }

    void Pause() { m_engine->SetPaused(true); }
    void Resume() { m_engine->SetPaused(false); }
    void Quit() {
        if (m_engine)
            m_engine->Quit();
    }
    /// Quits, then starts a new run on the same data.
    void Restart() {
        Quit();
        Start();
    }
    /// Ends the run without a quit (the process was killed).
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

    engine::Engine& engine() { return *m_engine; }
    ScriptedHost& host() { return m_host; }
    engine::ManualWallClock& clock() { return m_clock; }
    engine::PreferenceStore* prefs() { return m_prefs.get(); }
    const std::filesystem::path& data_dir() const { return m_dir; }
    void AdvanceWallClock(engine::TimeSpan span) { m_clock.AdvanceTicks(span.Ticks()); }

    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr int kCoverFadeFrames = 60;  // the cover fades in 0.3 s: 18 frames, with room
    static constexpr int kTapFinger = 0;         // the mouse

private:
    Options m_options;
    std::filesystem::path m_dir;
    engine::ManualWallClock m_clock;
    ScriptedHost m_host;
    std::unique_ptr<engine::PreferenceStore> m_prefs;
    std::unique_ptr<engine::Engine> m_engine;
};
