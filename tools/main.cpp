// Entry point of the coin-pusher game: parses the command line and hands over to GameRunner.
#include <CLI/CLI.hpp>

#include <chrono>

#include "engine/platform/QualitySettings.h"
#include "tools/GameRunner.h"
#include "tools/RunOptions.h"

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    CLI::App app{"Coin pusher arcade game"};
    app.set_version_flag("--version", std::string("coinpusher ") + COINPUSHER_VERSION);
    RunOptions options;
    double seconds = 0.0;
    int64_t frames = 0;
    uint64_t seed = 0;
    app.add_flag("--headless", options.headless, "Run without a window, GL or audio device");
    auto* seconds_option =
        app.add_option("--seconds", seconds, "Quit after this many seconds of simulated time")
            ->check(CLI::PositiveNumber);
    auto* frames_option =
        app.add_option("--frames", frames, "Quit after this many frames")->check(CLI::PositiveNumber);
    app.add_option("--data-dir", options.data_dir,
                   "Directory of the player's data (default: $XDG_DATA_HOME/coinpusher)");
    auto* seed_option = app.add_option("--seed", seed, "Seed of every random source");
    app.add_flag("--autoplay", options.autoplay, "Let the test dropper tap the drop zones");
    app.add_option("--stats", options.stats_file,
                   "Write the machine's counters once per simulated minute (CSV)");
    app.add_option("--stats-every", options.stats_every,
                   "Simulated seconds between two rows of the --stats table (default 60)")
        ->check(CLI::PositiveNumber);
    app.add_option("--screenshot", options.screenshot,
                   "Windowed runs: save the last frame as a PNG file when the run ends");
    app.add_option("--quality", options.quality,
                   "Quality level instead of the one the machine grades: Fastest, Fast, Good, Beautiful or "
                   "Fantastic")
        ->check(CLI::IsMember(engine::QualitySettings::names()));
    app.add_flag("--report-startup", options.report_startup,
                 "Say on stderr how long the start-up took until the first frame was drawn");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return 2;
    }
    if (*seconds_option)
        options.seconds = seconds;
    if (*frames_option)
        options.frames = frames;
    if (*seed_option)
        options.seed = seed;
    options.started = started;
    GameRunner runner(std::move(options));
    return runner.Run();
}
