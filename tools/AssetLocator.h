#pragma once
#include <filesystem>
#include <string>
#include <vector>

/// Finds the game's own data: the folder that holds the configuration tables (Data/<name>.csv) and
/// the fonts (fonts/). It is `COINPUSHER_ASSET_DIR` when that is set, else `../share/coinpusher` from
/// the executable's folder: the install prefix's data folder, or in the build tree a link to the
/// source's assets/.
class AssetLocator {
public:
    static constexpr const char* kEnvironmentVariable = "COINPUSHER_ASSET_DIR";

    /// The folder to read from, for an executable at `executable` and the variable's value (null when
    /// unset; an empty value counts as unset).
    static std::filesystem::path Locate(const std::filesystem::path& executable, const char* variable);
    /// The running executable's own path (from /proc/self/exe; empty when the system will not say).
    static std::filesystem::path RunningExecutable();
    /// The tables among `names` that `root` lacks (Data/<name>.csv not a readable file).
    static std::vector<std::string> MissingTables(const std::filesystem::path& root,
                                                  const std::vector<std::string>& names);
    /// The one-line complaint for a missing table set: what is missing, where it looked, what to do.
    static std::string MissingTablesMessage(const std::filesystem::path& root,
                                            const std::vector<std::string>& missing, bool from_variable);
};
