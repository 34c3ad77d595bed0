#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Whole files read on a worker thread before the main thread asks for them: the game starts reading
/// its tables and its save while the boot screen is drawn, and the readers take the bytes from here
/// instead of waiting on the disk. One batch at a time, process-wide. Every entry is taken once; a
/// file written (or removed) after it was read ahead is forgotten, so no reader sees stale bytes.
/// Thread-safe.
class FileReadAhead {
public:
    struct File {
        bool exists = false;  ///< false: the path named no regular file when it was read
        std::string bytes;
    };

    /// Starts reading `paths` on a worker thread, dropping what an earlier batch left.
    static void Start(std::vector<std::string> paths);
    /// True once the batch's worker has read every file (never waits); false without a batch.
    static bool Done();
    /// The file as read ahead, once; nothing while the batch still reads, or when `path` was not in
    /// it, could not be read, or was already taken or forgotten (the caller then reads it itself).
    static std::optional<File> Take(const std::string& path);
    /// Drops the entry of `path` (it is being written).
    static void Forget(const std::string& path);
    /// Drops every entry not taken, waiting for a worker still reading.
    static void Clear();
    /// How many entries were taken since the batch started.
    static std::size_t TakenCount();
};

}  // namespace engine
