/*
 * Takes a non-blocking exclusive flock on a file inside a directory and ties it to the lifetime of
 * one object. Acquire opens the file, locks the descriptor, records the process id and hands the
 * descriptor to the returned DirectoryLock. Moves pass it on and leave -1 behind, so one object
 * closes it. The file stays on disk, so its presence doesn't mean the lock is held.
 */
#include "engine/platform/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {
namespace {

// Reads at most 31 bytes and trims the end: "4711\n" gives "4711". An empty file or one with other
// characters gives an empty string.
std::string HolderOf(int fd) {
    char buffer[32] = {};
    const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    std::string text = n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text.find_first_not_of("0123456789") == std::string::npos ? text : std::string();
}

}  // namespace

std::optional<DirectoryLock> DirectoryLock::Acquire(const std::filesystem::path& directory,
                                                    std::string& error, bool& heldByOther) {
    heldByOther = false;
    const std::string path = (directory / kFileName).string();
    // Never through a symlink: the lock file is ours, in our directory.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because the calls below may change errno.
        const int code = errno;
        if (code == EWOULDBLOCK) {
            heldByOther = true;
            const std::string holder = HolderOf(fd);
            error = holder.empty() ? "another process holds " + path : "process " + holder + " holds " + path;
        } else {
            error = "cannot lock " + path + ": " + std::strerror(code);
        }
        ::close(fd);
        return std::nullopt;
    }
    // Who holds it, for the message a second launch prints; the lock itself is the flock.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Without the truncation, "99\n" written over "12345\n" would leave "99\n45\n", which HolderOf
    // rejects. A failed write sets error but still returns the lock, so callers judge success by
    // the optional.
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) < 0)
        error = "the lock is held, but the process id could not be written";
    return DirectoryLock(fd);
}

DirectoryLock::DirectoryLock(DirectoryLock&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

DirectoryLock& DirectoryLock::operator=(DirectoryLock&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

DirectoryLock::~DirectoryLock() {
    if (m_fd >= 0)
        ::close(m_fd);  // closing the last descriptor releases the flock
}

}  // namespace engine
