#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// An exclusive advisory lock on a directory, held through a lock file inside it for as long as
/// the object lives (and released by the kernel when the process dies, however it dies). One game
/// per data directory: a second process on the same directory would overwrite the first one's
/// saves with its own.
class DirectoryLock {
public:
    static constexpr const char* kFileName = "coinpusher.lock";

    /// Takes the lock without waiting. Fails when another process holds it (`heldByOther`, with
    /// that process's id in `error` when it wrote one) or the lock file cannot be opened.
    static std::optional<DirectoryLock> Acquire(const std::filesystem::path& directory, std::string& error,
                                                bool& heldByOther);

    DirectoryLock(DirectoryLock&& other) noexcept;
    DirectoryLock& operator=(DirectoryLock&& other) noexcept;
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;
    ~DirectoryLock();

private:
    explicit DirectoryLock(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

}  // namespace engine
