#pragma once
#include <optional>
#include <string>

#include "tools/RunOptions.h"

/// The outcome of reading the command line: the run it asks for, or the text and exit code that end
/// the program before any run (help, version, a bad option).
struct ParsedCommandLine {
    std::optional<RunOptions> options;  // set when the game should run
    int exit_code = 0;                  // without options: 0 after help or version, 2 for a bad option
    std::string out;                    // for stdout: the help or version text
    std::string err;                    // for stderr: one line that says what was wrong and what is allowed
};

/// Reads the program's options. Numbers are read whole and in plain notation ("2.5", "600"), never
/// with the process locale; each value outside its range is refused with its allowed range.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

/// Shortest interval between two rows of the statistics table: one headless frame.
inline constexpr double kShortestStatsInterval = 1.0 / 60.0;
