/*
 * Turns argv into RunOptions, or into the text and exit code that end the program. CLI11 splits
 * the arguments and fills flags and strings directly, while numbers are first kept as text and
 * then converted by ReadNumbers, which gives them strict parsing and refusals that state the
 * allowed range. Help, version and CLI11's own errors leave through the catch block; a refused
 * number leaves after it. Options are handed out only when both stages succeed.
 */
#include "tools/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/platform/QualitySettings.h"

namespace {

/// Parses all of `text` as a number of type T; nothing on any stray character, sign or overflow.
template <class T>
std::optional<T> ParseWhole(const std::string& text) {
    T value{};
    const char* first = text.data();
    const char* last = first + text.size();
    // std::from_chars ignores the locale and skips neither leading spaces nor a plus sign. It
    // stops at the first character it cannot use, so "5s" yields 5 with end on the "s", and the
    // comparison with last refuses it.
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || text.empty())
        return std::nullopt;
    return value;
}

/// A finite decimal number of seconds, or nothing ("nan", "inf", "1,5", "5s" are not).
std::optional<double> ParseSeconds(const std::string& text) {
    // Exponents are accepted, so "1e3" is 1000 seconds.
    const std::optional<double> value = ParseWhole<double>(text);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

std::string Refusal(const std::string& option, const std::string& allowed, const std::string& given) {
    return "coinpusher: " + option + " must be " + allowed + ", not \"" + given + "\"\n";
}

/// The raw texts of the options that carry numbers; turned into values once CLI11 has read them.
struct NumberTexts {
    std::string seconds, frames, seed, stats_every;
};

/// Converts the number options into `options`; the refusal of the first bad one, or empty.
std::string ReadNumbers(const NumberTexts& texts, const CLI::App& app, RunOptions& options) {
    // Asking for the count tells an option that was left out from one given an empty text, which
    // must be refused. The options are checked in this fixed order, so with several bad values the
    // first one here is reported, whatever their order on the command line.
    if (app.count("--seconds") > 0) {
        const auto seconds = ParseSeconds(texts.seconds);
        if (!seconds || *seconds <= 0.0)
            return Refusal("--seconds", "a number of seconds above 0", texts.seconds);
        options.seconds = *seconds;
    }
    if (app.count("--frames") > 0) {
        const auto frames = ParseWhole<int64_t>(texts.frames);
        if (!frames || *frames < 1)
            return Refusal(
                "--frames",
                "a whole number of frames from 1 to " + std::to_string(std::numeric_limits<int64_t>::max()),
                texts.frames);
        options.frames = *frames;
    }
    if (app.count("--seed") > 0) {
        // For an unsigned type std::from_chars accepts no minus sign, so "-1" is refused instead
        // of becoming a huge seed.
        const auto seed = ParseWhole<uint64_t>(texts.seed);
        if (!seed)
            return Refusal("--seed",
                           "a whole number from 0 to " + std::to_string(std::numeric_limits<uint64_t>::max()),
                           texts.seed);
        options.seed = *seed;
    }
    if (app.count("--stats-every") > 0) {
        // The allowance of 1e-12 lets a rounded decimal for one frame pass: 0.016666666666 is
        // about 7e-13 below 1/60 and is accepted, while 0.0166 is not.
        const auto every = ParseSeconds(texts.stats_every);
        // One frame is the shortest step the run has: a shorter interval would add rows without end.
        if (!every || *every + 1e-12 < kShortestStatsInterval)
            return Refusal("--stats-every", "a number of seconds of at least one frame (1/60 s, 0.0167)",
                           texts.stats_every);
        options.stats_every = *every;
    }
    // An empty text tells the caller that every number given was good.
    return {};
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
    CLI::App app{"Coin pusher arcade game"};
    app.set_version_flag("--version", std::string("coinpusher ") + COINPUSHER_VERSION);
    // One line per mistake, in the program's own voice.
    app.failure_message([](const CLI::App*, const CLI::Error& e) {
        // For a missing value only the part before the colon is kept, which turns the parser's
        // text into "--frames needs a value". Other errors keep CLI11's wording.
        std::string what = e.what();
        // "--frames: 1 required TEXT missing" says it in the parser's words.
        if (e.get_name() == "ArgumentMismatch" && what.find(':') != std::string::npos)
            what = what.substr(0, what.find(':')) + " needs a value";
        return "coinpusher: " + what + " (coinpusher --help lists the options)\n";
    });
    RunOptions options;
    // CLI11 keeps references to these fields and to options and writes to them while parsing, so
    // both must live until parse has returned.
    NumberTexts texts;
    app.add_flag("--headless", options.headless, "Run without a window, GL or audio device");
    app.add_option("--seconds", texts.seconds, "Quit after this many seconds of simulated time (above 0)");
    app.add_option("--frames", texts.frames, "Quit after this many frames (1 or more)");
    app.add_option("--data-dir", options.data_dir,
                   "Directory of the player's data (default: $XDG_DATA_HOME/coinpusher)");
    app.add_option("--seed", texts.seed, "Seed of every random source (0 to 18446744073709551615)");
    app.add_flag("--autoplay", options.autoplay, "Let the test dropper tap the drop zones");
    app.add_option("--stats", options.stats_file,
                   "Write the machine's counters once per simulated minute (CSV)");
    app.add_option("--stats-every", texts.stats_every,
                   "Simulated seconds between two rows of the --stats table (default 60, at least 1/60)");
    app.add_option("--screenshot", options.screenshot,
                   "Windowed runs: save the last frame as a PNG file when the run ends");
    // The level is checked during parsing, so an unknown name ends in the catch block below like
    // any other CLI11 error.
    app.add_option("--quality", options.quality,
                   "Quality level instead of the one the machine grades: Fastest, Fast, Good, Beautiful or "
                   "Fantastic")
        ->check(CLI::IsMember(engine::QualitySettings::names()));
    app.add_flag("--report-startup", options.report_startup,
                 "Say on stderr how long the start-up took until the first frame was drawn");

    ParsedCommandLine parsed;
    std::ostringstream out, err;
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 throws for help and version too, and exit returns 0 for those. The string streams
        // collect what it would otherwise print, so the caller decides where the text goes.
        const int code = app.exit(e, out, err);
        parsed.out = out.str();
        parsed.err = err.str();
        // CLI11 has a different code for each kind of error; they are all reduced to 2, the same
        // code a refused number gets.
        parsed.exit_code = code == 0 ? 0 : 2;
        return parsed;
    }
    // Must follow parse, which fills the texts. On a refusal, options may be half filled, but it
    // is dropped and parsed.options stays empty.
    parsed.err = ReadNumbers(texts, app, options);
    if (!parsed.err.empty()) {
        parsed.exit_code = 2;
        return parsed;
    }
    parsed.options = std::move(options);
    return parsed;
}
