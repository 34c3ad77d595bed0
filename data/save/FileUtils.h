#pragma once
#include <functional>
#include <string>
#include <string_view>

/// Plain file operations of the save. Errors are logged and reported through the return value;
/// nothing here throws.
class FileUtils {
public:
    /// Outcome of reading a whole file.
    struct ReadResult {
        enum class Status { Missing, Read, Unreadable };
        Status status = Status::Missing;
        std::string bytes;
        std::string error;  ///< why the file could not be read (Unreadable only)
    };

    /// Replaces the file's content with `bytes` so that a crash never leaves a partial file: the
    /// bytes go to `filePath` + ".tmp" (created afresh, see CreateExclusive), are flushed to disk and the
    /// temporary file is renamed over `filePath`. On failure `error` says why, the old file is untouched and
    /// false is returned.
    static bool SaveFile(const std::string& filePath, std::string_view bytes, std::string& error);
    /// Reads the whole file; a missing file is not an error.
    static ReadResult ReadFile(const std::string& filePath);
    /// Deletes the file if it exists (clearing its read-only attribute first); false on an error.
    static bool DeleteFile(const std::string& fileFullName);
    /// Moves A to B when A exists, replacing B; false on an error or when A is missing.
    static bool MoveFile(const std::string& fileA, const std::string& fileB);
    /// Copies A to B when A exists, replacing B; logs "file A is not exist" when A is missing.
    static bool CopyFile(const std::string& fileA, const std::string& fileB);
    /// Copies A into a file B created afresh (CreateExclusive) and flushed to disk; false with
    /// `error` when A cannot be read or B cannot be written (B is then removed).
    static bool CopyToNewFile(const std::string& fileA, const std::string& fileB, std::string& error);
    /// Creates `path` for writing as a new file: a stale entry of that name (a file, or a symlink,
    /// which is removed and never followed) goes first, and the open refuses to follow a link or to
    /// reuse a file that another writer created meanwhile. The descriptor, or -1 with `error`.
    static int CreateExclusive(const std::string& path, std::string& error);
    static bool CheckFileExist(const std::string& filePath);

    /// Test hook called with "temporary-written" and the file being replaced once the temporary
    /// file is on disk and before the rename; throwing from it stands for the process dying at that
    /// point. Empty by default.
    using FaultInjector = std::function<void(std::string_view stage, const std::string& filePath)>;
    static void SetFaultInjector(FaultInjector injector);
};
