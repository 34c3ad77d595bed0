#include "tools/GameRunner.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "app/device/DeviceInfo.h"
#include "content/looks/CoinIcon.h"
#include "content/scene/GameSystems.h"
#include "data/config/DataManager.h"
#include "data/config/DataReader.h"
#include "data/save/SavedDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Random.h"
#include "engine/render/PaintAhead.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/render/WindowEvent.h"
#include "engine/ui/UIFont.h"
#include "machine/drop/AutoCoinDropper.h"
#include "root/startup/AppMain.h"
#include "root/startup/GameStatics.h"
#include "tools/AssetLocator.h"
#include "tools/BootLoader.h"
#include "tools/DesktopWindow.h"
#include "tools/RunStats.h"
#include "tools/autoplay/Autoplayer.h"

namespace {

volatile std::sig_atomic_t g_stop_signal = 0;

void OnStopSignal(int signal_number) {
    g_stop_signal = signal_number;
}

// Said by the frame loop once it has stopped, never from the handler itself (nothing there may
// allocate or lock). It goes straight to the terminal like the runner's other notices, so it shows
// whether or not the game has switched its informational log off.
void ReportStopSignal() {
    const int signal_number = g_stop_signal;
    if (signal_number == 0)
        return;
    const char* name = signal_number == SIGINT    ? "SIGINT"
                       : signal_number == SIGTERM ? "SIGTERM"
                       : signal_number == SIGHUP  ? "SIGHUP"
                                                  : "signal";
    std::fprintf(stderr, "coinpusher: stop signal received (%s); saving and quitting\n", name);
    std::fflush(stderr);
}

void InstallStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // The terminal closing is a stop like any other: the player's progress is saved first.
    sigaction(SIGHUP, &action, nullptr);
}

// Headless frames advance a simulated clock at this rate, as fast as the machine allows.
constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
// Side of the window's icon in pixels; the desktop scales it for its task bar and switcher.
constexpr int kWindowIconSize = 64;
// Shortest windowed frame: about 144 frames per second at most.
constexpr std::chrono::microseconds kMinimumWindowedFrame{6900};
// How often a headless run holding its frame looks whether the boot's files are in.
constexpr std::chrono::microseconds kBootPoll{500};

}  // namespace

GameRunner::GameRunner(RunOptions options) : m_options(std::move(options)) {}

GameRunner::~GameRunner() {
    // The writer thread must be done with the preference store before it closes.
    SavedDataManager::SetBackgroundWrites(false);
    m_boot.reset();
    m_paint_ahead.reset();
    m_engine.reset();
    m_window.reset();
    // Release the game's plain singletons while the static events they listen to still exist.
    GameStatics::ResetForNewRun();
    engine::PlayerPrefs::Bind(nullptr);
}

bool GameRunner::FindGameData() {
    const char* variable = std::getenv(AssetLocator::kEnvironmentVariable);
    const std::filesystem::path root = AssetLocator::Locate(AssetLocator::RunningExecutable(), variable);
    const std::vector<std::string> names(DataManager::kTableNames.begin(), DataManager::kTableNames.end());
    const std::vector<std::string> missing = AssetLocator::MissingTables(root, names);
    if (!missing.empty()) {
        // Without its tables the game would run empty (no levels, no items) and say so only in warnings.
        std::fprintf(stderr, "%s\n",
                     AssetLocator::MissingTablesMessage(root, missing, variable && *variable).c_str());
        return false;
    }
    DataReader::SetAssetRoot(root);
    engine::UIFont::SetFontFolder(root / "fonts");
    return true;
}

bool GameRunner::Boot() {
    if (!FindGameData())
        return false;
    engine::DataPaths paths = engine::DataPaths::FromEnvironment(m_options.data_dir);
    if (!paths.EnsureDirectories()) {
        std::fprintf(stderr, "coinpusher: cannot create the player-data directory %s\n",
                     paths.PersistentDataPath().c_str());
        return false;
    }
    // Before anything is read: a second game on the same data would overwrite this one's saves.
    std::string lock_error;
    bool held_by_other = false;
    m_data_lock = engine::DirectoryLock::Acquire(paths.PersistentDataPath(), lock_error, held_by_other);
    if (!m_data_lock) {
        if (held_by_other)
            std::fprintf(stderr, "coinpusher: the game is already running on %s (%s)\n",
                         paths.PersistentDataPath().c_str(), lock_error.c_str());
        else
            std::fprintf(stderr, "coinpusher: cannot lock the player-data directory: %s\n",
                         lock_error.c_str());
        return false;
    }
    SavedDataManager::SetPathProvider([paths] { return SavedDataManager::DirectoriesOf(paths); });
    // A save costs the frame only its snapshot; the writer thread writes and syncs it.
    SavedDataManager::SetBackgroundWrites(true);
    m_prefs = std::make_unique<engine::PreferenceStore>(paths.PreferenceStorePath());
    engine::PlayerPrefs::Bind(m_prefs.get());
    if (m_options.seed)
        engine::Random::Default().InitState(RandomSeed(*m_options.seed));

    if (!m_options.headless) {
        // A coin pusher is watched more than it is touched: the screen stays on while the game runs.
        engine::Screen::set_sleepTimeout(engine::Screen::NeverSleep);
        OpenWindow();
    }
    ChooseQualityLevel();
    m_engine = std::make_unique<engine::Engine>();
    AddEngineSystems();
    // The boot screen draws from the first frame; the main scene follows once its files are read.
    m_boot = std::make_unique<BootLoader>(
        *m_engine, m_options.started, [this] { AttachMachineTools(); },
        [this](const BootLoader::Report& report) { NoteBootStep(report); });
    // A seeded run's game draws the same numbers whatever the boot screen drew before it.
    if (m_options.seed)
        m_boot->SetBeforeMainScene(
            [seed = *m_options.seed] { engine::Random::Default().InitState(RandomSeed(seed)); });
    m_boot->Begin();
    return true;
}

void GameRunner::ChooseQualityLevel() {
    const auto& names = engine::QualitySettings::names();
    if (!m_options.quality.empty()) {
        const auto named = std::find(names.begin(), names.end(), m_options.quality);
        if (named != names.end())
            engine::QualitySettings::SetQualityLevel(static_cast<int>(named - names.begin()), true);
    } else {
        // Graded while the window's GL context is current, so the renderer's name counts.
        DeviceInfo::Initialize(DeviceInfo::Performance::Auto);
    }
    const int level = engine::QualitySettings::GetQualityLevel();
    engine::Log::Info(
        "coinpusher: quality level \"" + names[static_cast<size_t>(level)] + "\"" +
        (m_options.quality.empty() ? " (graded from this machine)" : " (from the command line)"));
}

void GameRunner::NoteFrameDone() {
    if (!m_options.report_startup || m_engine->time().frame_count != 1)
        return;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_options.started)
            .count();
    std::fprintf(stderr, "coinpusher: first frame after %.1f ms\n", ms);
    std::fflush(stderr);
}

void GameRunner::NoteBootStep(const BootLoader::Report& report) const {
    if (!m_options.report_startup)
        return;
    std::fprintf(stderr, "coinpusher: %s at frame %lld after %.1f ms\n", BootLoader::Name(report.step),
                 static_cast<long long>(report.frame), report.ms);
    std::fflush(stderr);
}

void GameRunner::AdvanceBoot() {
    if (!m_boot)
        return;
    m_boot->Advance();
    if (m_boot->IsDone())
        m_boot.reset();
}

void GameRunner::OpenWindow() {
    std::string failure;
    m_window = engine::Window::Create(DesktopWindow::StartOptions(), failure);
    if (!m_window) {
        std::fprintf(stderr, "coinpusher: no window could be opened (%s); running headless\n",
                     failure.c_str());
        m_options.headless = true;
        return;
    }
    m_paint_ahead = std::make_unique<engine::PaintAheadPool>(
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 4));
    engine::PaintAheadPool::Install(m_paint_ahead.get());
}

void GameRunner::AddEngineSystems() {
    content::AddGameSystems(*m_engine, m_window.get(), !m_options.headless);
    m_input = m_engine->GetSystem<engine::InputSystem>();
}

int GameRunner::Run() {
    InstallStopSignals();
    // A table that could not be written at the end would lose the whole run: refuse before it starts.
    if (!m_options.stats_file.empty()) {
        if (std::string why = RunStats::ProbeWritable(m_options.stats_file); !why.empty()) {
            std::fprintf(stderr,
                         "coinpusher: cannot write the statistics file %s (%s); --stats needs a file in a "
                         "folder the game may write to\n",
                         m_options.stats_file.c_str(), why.c_str());
            return 1;
        }
    }
    if (!Boot())
        return 1;
    const auto wall_start = std::chrono::steady_clock::now();
    std::string loop_failure;
    try {
        if (m_window) {
            m_window->SetEventCallback(
                [this](const engine::WindowEvent& event) { HandleWindowEvent(event); });
            RunWindowed();
        } else {
            RunHeadless();
        }
    } catch (const std::exception& e) {
        loop_failure = e.what();
    } catch (...) {
        loop_failure = "unknown exception";
    }
    // Every way out goes through the quit path, which saves what was loaded.
    const bool prefs_saved = Shutdown();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    PrintSummary(wall);
    const bool stats_written = WriteStats();
    const int status = ExitStatus(loop_failure, prefs_saved);
    return stats_written ? status : 1;
}

bool GameRunner::StartupFailedWithoutSave() {
    const AppMain* app = AppMain::Instance();
    return app && !app->StartupFailure().empty() && SavedDataManager::playerSave() == nullptr;
}

int GameRunner::ExitStatus(const std::string& loop_failure, bool prefs_saved) const {
    // A script or service running the game must notice a run that lost or could not keep data.
    bool failed = false;
    if (!loop_failure.empty()) {
        std::fprintf(stderr, "coinpusher: the game loop stopped on an exception: %s\n", loop_failure.c_str());
        failed = true;
    }
    const AppMain* app = AppMain::Instance();
    if (app && !app->StartupFailure().empty()) {
        std::fprintf(
            stderr, "coinpusher: start-up failed: %s%s\n", app->StartupFailure().c_str(),
            m_stopped_without_save ? " (no save was loaded, so the game stopped without writing one)" : "");
        failed = true;
    }
    if (SavedDataManager::LastSaveFailed()) {
        std::fprintf(stderr,
                     "coinpusher: the last save of the run failed; see the error log for the reason\n");
        failed = true;
    }
    if (!prefs_saved) {
        std::fprintf(stderr, "coinpusher: the preference store could not be saved at exit\n");
        failed = true;
    }
    return failed ? 1 : 0;
}

void GameRunner::RunHeadless() {
    engine::Engine& e = *m_engine;
    while (!e.quit_requested() && g_stop_signal == 0) {
        if (m_options.frames && e.time().frame_count >= *m_options.frames)
            break;
        if (m_options.seconds && e.time().unscaled_time + 1e-9 >= *m_options.seconds)
            break;
        // The simulated clock waits for the boot's files, so a seeded run starts on the same frame.
        if (m_boot && m_boot->HoldsFrame()) {
            std::this_thread::sleep_for(kBootPoll);
            AdvanceBoot();
            continue;
        }
        // The simulated clock starts with the main scene: a seeded run plays the same game whatever
        // the boot screen took.
        e.Frame(m_boot && m_boot->OnBootScreen() ? 0.0 : kHeadlessFrameSeconds);
        NoteFrameDone();
        AdvanceBoot();
        if (StartupFailedWithoutSave()) {
            m_stopped_without_save = true;
            break;
        }
    }
    ReportStopSignal();
}

void GameRunner::RunWindowed() {
    engine::Engine& e = *m_engine;
    auto previous = std::chrono::steady_clock::now();
    while (!e.quit_requested() && g_stop_signal == 0) {
        m_window->PumpEvents();
        if (e.quit_requested())
            break;
        if (m_options.frames && e.time().frame_count >= *m_options.frames)
            break;
        if (m_options.seconds && e.time().unscaled_time + 1e-9 >= *m_options.seconds)
            break;
        auto now = std::chrono::steady_clock::now();
        double real_dt = std::chrono::duration<double>(now - previous).count();
        previous = now;
        e.Frame(real_dt);  // the render system presents the frame; vsync paces the loop
        NoteFrameDone();
        AdvanceBoot();
        // Once the main scene has drawn: the icon reads the gold coin's pictures, which the main scene's
        // first frame paints side by side; painted earlier, they would hold up the start on this thread.
        if (!m_icon_set && (!m_boot || m_boot->MainSceneStarted())) {
            m_window->SetIcon(kWindowIconSize, kWindowIconSize,
                              content::looks::CoinIcon::Paint(kWindowIconSize));
            m_icon_set = true;
        }
        if (StartupFailedWithoutSave()) {
            m_stopped_without_save = true;
            break;
        }
        // Without vsync (some drivers, virtual displays) cap the rate instead of spinning a core.
        auto spent = std::chrono::steady_clock::now() - now;
        if (spent < kMinimumWindowedFrame)
            std::this_thread::sleep_for(kMinimumWindowedFrame - spent);
    }
    ReportStopSignal();
    SaveScreenshot();
}

void GameRunner::SaveScreenshot() {
    if (m_options.screenshot.empty())
        return;
    auto* render = m_engine->GetSystem<engine::RenderSystem>();
    if (!render)
        return;
    // One more frame, drawn and read back; no time passes in it.
    render->RequestScreenshot(m_options.screenshot);
    m_engine->Frame(0.0);
}

void GameRunner::HandleWindowEvent(const engine::WindowEvent& event) {
    using Type = engine::WindowEvent::Type;
    engine::Engine& e = *m_engine;
    switch (event.type) {
        case Type::FocusLost:
            e.SetFocused(false);
            e.SetPaused(true);
            break;
        case Type::FocusGained:
            e.SetFocused(true);
            if (!m_minimized)
                e.SetPaused(false);
            break;
        case Type::Minimized:
            m_minimized = true;
            e.SetPaused(true);
            break;
        case Type::Restored:
            m_minimized = false;
            e.SetPaused(false);
            break;
        case Type::CloseRequested:
            // The window's close button is the back key: on the main page it opens the exit dialog,
            // whose quit button ends the game; over another screen it closes that screen. Without the
            // game's shell (a failed start-up) nothing could answer it, so the window closes.
            if (AppMain* app = AppMain::Instance(); app && app->StartupFailure().empty())
                app->OnBackKey();
            else
                e.RequestQuit();
            break;
        case Type::PointerDown:
            m_input->OnPointerDown(event.pointer_id, event.position);
            break;
        case Type::PointerMove:
            m_input->OnPointerMove(event.pointer_id, event.position);
            break;
        case Type::PointerUp:
            m_input->OnPointerUp(event.pointer_id, event.position);
            break;
        case Type::Key:
            // The fullscreen keys belong to the window, not to the game.
            if (DesktopWindow::IsFullscreenToggle(event))
                DesktopWindow::ToggleFullscreen(*m_window);
            else if (!event.repeat)
                m_input->OnKey(event.key, event.pressed);
            break;
        default:
            break;
    }
}

void GameRunner::AttachMachineTools() {
    engine::Scene& scene = m_engine->scene();
    auto* stats = scene.CreateGameObject("RunStats")->AddComponent<RunStats>();
    stats->SetInterval(m_options.stats_every);
    m_counters = stats->counters;
    if (m_options.autoplay) {
        auto* player = scene.CreateGameObject("Autoplayer")->AddComponent<Autoplayer>();
        player->SetSeed(RandomSeed(m_options.seed.value_or(0)) ^ 0x5eedu);
    }
    if (m_options.autoplay_dropper) {
        engine::GameObject* object = scene.Find("AutoCoinDropper");
        if (auto* dropper = object ? object->GetComponent<AutoCoinDropper>() : nullptr)
            dropper->toggle = true;
        else
            engine::Log::Warning("--autoplay-dropper: the scene has no test dropper");
    }
}

bool GameRunner::Shutdown() {
    // Every quit goes through the application's quit path, which saves.
    m_engine->Quit();
    // The quit save (and the one a stop signal leads to) is on disk before the process ends.
    SavedDataManager::FinishWrites();
    if (m_prefs && !m_prefs->Save()) {
        engine::Log::Error("Preference store could not be saved at exit");
        return false;
    }
    return true;
}

void GameRunner::PrintSummary(double wall_seconds) const {
    const engine::TimeState& t = m_engine->time();
    std::printf("coinpusher: frames %lld, simulated %.2f s (game time %.2f s), wall %.2f s; %s\n",
                static_cast<long long>(t.frame_count), t.unscaled_time, t.time, wall_seconds,
                m_counters ? RunStats::SummaryText(*m_counters).c_str() : "");
    if (m_counters)
        std::printf("coinpusher: %s\n", RunStats::PrizeSummaryText(*m_counters).c_str());
    std::fflush(stdout);
}

bool GameRunner::WriteStats() const {
    if (m_options.stats_file.empty())
        return true;
    // A run that ended on the boot screen writes its table with no rows.
    const RunCounters none;
    if (RunStats::WriteCsv(m_counters ? *m_counters : none, m_options.stats_file))
        return true;
    std::fprintf(stderr, "coinpusher: cannot write the statistics file %s; the run's table is lost\n",
                 m_options.stats_file.c_str());
    return false;
}
