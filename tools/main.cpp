// Entry point of the coin-pusher game: reads the command line and hands over to GameRunner.
#include <cstdio>

#include "tools/CommandLine.h"
#include "tools/GameRunner.h"

int main(int argc, char** argv) {
    ParsedCommandLine parsed = ParseCommandLine(argc, argv);
    std::fputs(parsed.out.c_str(), stdout);
    std::fputs(parsed.err.c_str(), stderr);
    if (!parsed.options)
        return parsed.exit_code;
    GameRunner runner(std::move(*parsed.options));
    return runner.Run();
}
