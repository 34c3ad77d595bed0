/*
 * Chooses the player's data directory from an override or the environment, and creates it when
 * asked. Resolving creates nothing, so EnsureDirectories has to succeed before anything is stored
 * there.
 */
#include "engine/platform/DataPaths.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kAppDirectory = "coinpusher";

// An empty variable counts as unset.
bool IsSet(const char* value) {
    return value != nullptr && value[0] != '\0';
}

bool CreateDirectory(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        Log::Error("DataPaths: cannot create directory \"" + path.string() + "\": " + error.message());
        return false;
    }
    // The check does not rely on the missing error alone; it also fails when the path's status
    // cannot be read.
    if (!std::filesystem::is_directory(path, error)) {
        Log::Error("DataPaths: \"" + path.string() + "\" exists and is not a directory");
        return false;
    }
    return true;
}

}  // namespace

DataPaths DataPaths::FromEnvironment(std::string_view dataDirOverride) {
    return Resolve(dataDirOverride, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

// The override is used as given, without the application's directory appended, and may be
// relative. XDG_DATA_HOME "data" with HOME "/home/u" gives "/home/u/.local/share/coinpusher".
DataPaths DataPaths::Resolve(std::string_view dataDirOverride, const char* xdgDataHome, const char* home) {
    if (!dataDirOverride.empty())
        return DataPaths(std::filesystem::path(dataDirOverride));
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (IsSet(xdgDataHome) && std::filesystem::path(xdgDataHome).is_absolute()) {
        return DataPaths(std::filesystem::path(xdgDataHome) / kAppDirectory);
    }
    if (IsSet(home))
        return DataPaths(std::filesystem::path(home) / ".local" / "share" / kAppDirectory);
    Log::Warning("DataPaths: neither XDG_DATA_HOME nor HOME is set; using the current directory");
    return DataPaths(std::filesystem::path(".local") / "share" / kAppDirectory);
}

DataPaths::DataPaths(std::filesystem::path persistentDataPath) : m_root(std::move(persistentDataPath)) {}

// The root comes first, and "files" is not tried when it fails.
bool DataPaths::EnsureDirectories() const {
    return CreateDirectory(m_root) && CreateDirectory(FilesPath());
}

}  // namespace engine
