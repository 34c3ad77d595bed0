#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

/// What the command line asked of one run of the game.
struct RunOptions {
    bool headless = false;
    std::optional<double> seconds;  // simulated seconds to run, then quit
    std::optional<int64_t> frames;  // frames to run, then quit
    std::string data_dir;           // empty: the default player-data directory
    std::optional<uint64_t> seed;   // seeds every random source (see RandomSeed)
    bool autoplay = false;          // the autoplayer plays the machine as a person would
    bool autoplay_dropper = false;  // the scene's test dropper taps the drop zones
    std::string stats_file;         // empty: no statistics table
    double stats_every = 60.0;      // simulated seconds between two rows of the statistics table
    std::string screenshot;         // windowed runs: PNG of the last frame, written at the end
    std::string quality;            // a quality level's name; empty: the one the device grading picks
    bool report_startup = false;    // say on stderr how long it took until the first frame was drawn
    // When the options were made: the start of main, where the command line is read.
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

/// The 32-bit state the random sources take from a 64-bit seed: the two halves folded together, so a
/// seed below 2^32 is used as it is and seeds that differ only above bit 31 still make different runs.
constexpr uint32_t RandomSeed(uint64_t seed) {
    return static_cast<uint32_t>(seed ^ (seed >> 32));
}
