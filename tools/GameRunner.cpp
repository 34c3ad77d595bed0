#include "tools/GameRunner.h"

#include <chrono>
#include <csignal>
#include <cstdio>

#include "content/MainScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"

namespace {

volatile std::sig_atomic_t g_stop_signal = 0;

void OnStopSignal(int signal_number) {
    g_stop_signal = signal_number;
}

void InstallStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// Headless frames advance a simulated clock at this rate, as fast as the machine allows.
constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

}  // namespace

GameRunner::GameRunner(RunOptions options) : m_options(std::move(options)) {}

GameRunner::~GameRunner() {
    m_engine.reset();
    engine::PlayerPrefs::Bind(nullptr);
}

bool GameRunner::Boot() {
    engine::DataPaths paths = engine::DataPaths::FromEnvironment(m_options.data_dir);
    if (!paths.EnsureDirectories()) {
        std::fprintf(stderr, "coinpusher: cannot create the player-data directory %s\n",
                     paths.PersistentDataPath().c_str());
        return false;
    }
    m_prefs = std::make_unique<engine::PreferenceStore>(paths.PreferenceStorePath());
    engine::PlayerPrefs::Bind(m_prefs.get());
    if (m_options.seed)
        engine::Random::Default().InitState(static_cast<uint32_t>(*m_options.seed));

    m_engine = std::make_unique<engine::Engine>();
    content::BuildMainScene(m_engine->scene());
    return true;
}

int GameRunner::Run() {
    if (!m_options.headless) {
        std::fprintf(stderr, "coinpusher: this build has no window renderer yet; running headless\n");
        m_options.headless = true;
    }
    InstallStopSignals();
    if (!Boot())
        return 1;
    const auto wall_start = std::chrono::steady_clock::now();
    RunHeadless();
    Shutdown();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    PrintSummary(wall);
    return 0;
}

void GameRunner::RunHeadless() {
    engine::Engine& e = *m_engine;
    while (!e.quit_requested() && g_stop_signal == 0) {
        if (m_options.frames && e.time().frame_count >= *m_options.frames)
            break;
        if (m_options.seconds && e.time().unscaled_time + 1e-9 >= *m_options.seconds)
            break;
        e.Frame(kHeadlessFrameSeconds);
    }
    if (g_stop_signal != 0)
        engine::Log::Info("Stop signal received; quitting");
}

void GameRunner::Shutdown() {
    // Every quit goes through the application's quit path, which saves.
    m_engine->Quit();
    if (m_prefs && !m_prefs->Save())
        engine::Log::Error("Preference store could not be saved at exit");
}

void GameRunner::PrintSummary(double wall_seconds) const {
    const engine::TimeState& t = m_engine->time();
    std::printf("coinpusher: frames %lld, simulated %.2f s (game time %.2f s), wall %.2f s\n",
                static_cast<long long>(t.frame_count), t.unscaled_time, t.time, wall_seconds);
    std::fflush(stdout);
}
