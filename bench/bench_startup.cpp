// Start-up of the game: the built program is started with a fresh player-data directory for
// `--frames 5 --report-startup` and says when the boot screen's first frame is done and when the main
// scene has drawn its first frame ("main scene started"), both measured from the start of main; the
// process launch is timed too. Headless, and windowed when a display is there. The time of a run is
// the main scene's start; `boot_frame_ms` is the boot screen's first frame.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Launch {
    double boot_frame_ms = -1.0;  // the boot screen's first frame, as the game reports it
    double main_scene_ms = -1.0;  // the main scene's first frame, as the game reports it
    double launch_ms = -1.0;      // from the spawn until the main scene's report was read
};

/// Runs the game once and reads its report from its standard error.
Launch RunOnce(bool headless) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("coinpusher-bench-startup-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    std::vector<std::string> args{COINPUSHER_BINARY,  "--frames",   "5",
                                  "--report-startup", "--data-dir", data.string()};
    if (headless)
        args.emplace_back("--headless");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipe_fds[2];
    Launch out;
    if (pipe(pipe_fds) != 0)
        return out;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_fds[1]);
    if (spawned != 0) {
        close(pipe_fds[0]);
        return out;
    }
    FILE* from_game = fdopen(pipe_fds[0], "r");
    char line[512];
    while (from_game && std::fgets(line, sizeof line, from_game)) {
        double ms = 0.0;
        long long frame = 0;
        if (std::sscanf(line, "coinpusher: first frame after %lf ms", &ms) == 1 && out.boot_frame_ms < 0) {
            out.boot_frame_ms = ms;
        } else if (std::sscanf(line, "coinpusher: main scene started at frame %lld after %lf ms", &frame,
                               &ms) == 2 &&
                   out.main_scene_ms < 0) {
            out.main_scene_ms = ms;
            out.launch_ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
    }
    if (from_game)
        std::fclose(from_game);
    int status = 0;
    waitpid(pid, &status, 0);
    std::filesystem::remove_all(data);
    return out;
}

void Measure(benchmark::State& state, bool headless) {
    if (!headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    double boot_total = 0.0, launch_total = 0.0;
    int runs = 0;
    for (auto _ : state) {
        const Launch l = RunOnce(headless);
        if (l.boot_frame_ms < 0 || l.main_scene_ms < 0) {
            state.SkipWithError(
                "the game did not report its boot screen's and its main scene's first frames");
            return;
        }
        state.SetIterationTime(l.main_scene_ms / 1000.0);
        boot_total += l.boot_frame_ms;
        launch_total += l.launch_ms;
        ++runs;
    }
    state.counters["boot_frame_ms"] = runs > 0 ? boot_total / runs : 0.0;
    state.counters["launch_to_main_scene_ms"] = runs > 0 ? launch_total / runs : 0.0;
}

void BM_StartupToMainSceneHeadless(benchmark::State& state) {
    Measure(state, true);
}
// One launch per repetition: the median over the repetitions is the figure (the host's load swings).
BENCHMARK(BM_StartupToMainSceneHeadless)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_StartupToMainSceneWindowed(benchmark::State& state) {
    Measure(state, false);
}
BENCHMARK(BM_StartupToMainSceneWindowed)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
