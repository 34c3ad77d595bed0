/*
 * Works out the folder of the game's data and reports which tables it lacks. Locate only computes
 * a path and does not look at the disk; MissingTables does the checking, and MissingTablesMessage
 * turns its result into one line for the player.
 */
#include "tools/AssetLocator.h"

#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

fs::path AssetLocator::Locate(const fs::path& executable, const char* variable) {
    if (variable && *variable)
        return fs::path(variable);
    // The ".." is folded textually, without resolving links: /opt/bin/coinpusher with
    // ../share/coinpusher gives /opt/share/coinpusher. An empty executable path gives a result
    // relative to the current directory.
    return (executable.parent_path() / COINPUSHER_DATA_FROM_BINDIR).lexically_normal();
}

fs::path AssetLocator::RunningExecutable() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self;
}

std::vector<std::string> AssetLocator::MissingTables(const fs::path& root,
                                                     const std::vector<std::string>& names) {
    std::vector<std::string> missing;
    for (const std::string& name : names) {
        const fs::path file = root / "Data" / (name + ".csv");
        std::error_code ec;
        // Opening the file also catches one that exists but may not be read. The error code
        // overload keeps a failed lookup from throwing.
        if (!fs::is_regular_file(file, ec) || !std::ifstream(file))
            missing.push_back(name);
    }
    return missing;
}

std::string AssetLocator::MissingTablesMessage(const fs::path& root, const std::vector<std::string>& missing,
                                               bool from_variable) {
    // Needs at least one missing name, because front() is undefined on an empty list. With three
    // missing, the text names the first and adds "and 2 more".
    std::string text = "coinpusher: the game's tables are missing: no Data/" + missing.front() + ".csv";
    if (missing.size() > 1)
        text += " and " + std::to_string(missing.size() - 1) + " more";
    text += " in " + root.string();
    text += from_variable
                ? std::string(" (from ") + kEnvironmentVariable + "); point it at the folder that holds Data/"
                : std::string("; reinstall the game, or set ") + kEnvironmentVariable +
                      " to the folder that holds Data/";
    return text;
}
