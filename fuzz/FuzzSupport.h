#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace fuzz {

/// A directory of its own for one fuzzing process, removed at exit.
const std::filesystem::path& ScratchDirectory();
/// Replaces `path` with exactly `bytes`.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);
/// Silences the game's and the protobuf library's logs, which would otherwise dominate the run time.
void QuietLog();

}  // namespace fuzz
