#pragma once
#include <filesystem>
#include <string_view>

namespace engine {

/// Where the player's data lives: `--data-dir DIR`, else $XDG_DATA_HOME/coinpusher, else
/// ~/.local/share/coinpusher. The directory itself is the persistent data directory, "files/"
/// inside it the internal files directory, and "prefs.sqlite3" inside it the preference store.
class DataPaths {
public:
    /// Resolves from the --data-dir value (empty when not given) and the process environment.
    static DataPaths FromEnvironment(std::string_view dataDirOverride);
    /// The same rule with the environment values passed in (nullptr or empty when unset).
    static DataPaths Resolve(std::string_view dataDirOverride, const char* xdgDataHome, const char* home);

    explicit DataPaths(std::filesystem::path persistentDataPath);

    const std::filesystem::path& PersistentDataPath() const { return m_root; }
    std::filesystem::path FilesPath() const { return m_root / "files"; }
    std::filesystem::path PreferenceStorePath() const { return m_root / "prefs.sqlite3"; }

    /// Creates the data directory and "files/" when missing; logs and returns false on failure.
    bool EnsureDirectories() const;

private:
    std::filesystem::path m_root;
};

}  // namespace engine
