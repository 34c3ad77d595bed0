/*
 * Reads, replaces, copies, moves and deletes whole files for the save, reporting failure by return
 * value. WriteAndSync puts new content into a file from CreateExclusive; SaveFile does that under
 * a temporary name and then renames it over the target, while CopyToNewFile writes the destination
 * directly. ReadFile first asks FileReadAhead for bytes already loaded, so saving, deleting,
 * moving and copying call Forget on each file whose content they change, before changing it.
 */
#include "data/save/FileUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/FileReadAhead.h"

namespace fs = std::filesystem;

namespace {

FileUtils::FaultInjector& Injector() {
    static FileUtils::FaultInjector injector;
    return injector;
}

// Reads errno, so it must be called before anything else, such as close, can overwrite it.
std::string ErrnoText(std::string_view what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

/// Writes all bytes to a new file and flushes them to the device.
bool WriteAndSync(const std::string& path, std::string_view bytes, std::string& error) {
    const int fd = FileUtils::CreateExclusive(path, error);
    if (fd < 0)
        return false;
    std::size_t written = 0;
    // write may accept only part: of 10 bytes it may take 4, and the next turn sends the remaining
    // 6 from offset 4. An interrupted call is repeated; empty input skips the loop and leaves an
    // empty file.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = ErrnoText("cannot write", path);
            ::close(fd);
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    // write only hands the bytes to the kernel. Without this flush the rename in SaveFile could
    // reach the disk before the data, and a power loss could leave an incomplete file under the
    // real name.
    if (::fsync(fd) != 0) {
        error = ErrnoText("cannot flush", path);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        error = ErrnoText("cannot close", path);
        return false;
    }
    return true;
}

/// Makes a rename inside `directory` durable. Failure only weakens durability, so it is logged.
void SyncDirectory(const fs::path& directory) {
    // A bare file name has an empty parent path, which means the current directory.
    const std::string dir = directory.empty() ? std::string(".") : directory.string();
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        engine::Log::Warning("FileUtils: " + ErrnoText("cannot open directory", dir));
        return;
    }
    if (::fsync(fd) != 0)
        engine::Log::Warning("FileUtils: " + ErrnoText("cannot flush directory", dir));
    ::close(fd);
}

void MakeWritable(const fs::path& path) {
    std::error_code ignored;
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ignored);
}

}  // namespace

int FileUtils::CreateExclusive(const std::string& path, std::string& error) {
    // What a write killed earlier left behind goes first. unlink removes a symlink itself, never
    // its target; anything that is still there (a directory) makes the open fail below.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT && errno != EISDIR && errno != EPERM) {
        error = ErrnoText("cannot remove the stale", path);
        return -1;
    }
    // O_EXCL fails if the name has reappeared since the unlink, and also for a directory left in
    // place above.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        error = ErrnoText("cannot create", path);
    return fd;
}

bool FileUtils::SaveFile(const std::string& filePath, std::string_view bytes, std::string& error) {
    engine::FileReadAhead::Forget(filePath);
    const std::string temporary = filePath + ".tmp";
    if (!WriteAndSync(temporary, bytes, error)) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    if (const FaultInjector& injector = Injector())
        injector("temporary-written", filePath);
    // The temporary file lies beside the target, normally on the same file system, where rename
    // swaps the name in one step: a reader sees either the old file or the new one.
    if (std::rename(temporary.c_str(), filePath.c_str()) != 0) {
        error = ErrnoText("cannot rename " + temporary + " to", filePath);
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    SyncDirectory(fs::path(filePath).parent_path());
    return true;
}

FileUtils::ReadResult FileUtils::ReadFile(const std::string& filePath) {
    ReadResult result;
    // Read on the boot screen's worker thread, when the start-up asked for it.
    if (std::optional<engine::FileReadAhead::File> ahead = engine::FileReadAhead::Take(filePath)) {
        // A read-ahead that found no file leaves the status at Missing, without another look at
        // the disk.
        if (ahead->exists) {
            result.status = ReadResult::Status::Read;
            result.bytes = std::move(ahead->bytes);
        }
        return result;
    }
    std::error_code ec;
    const fs::file_status status = fs::status(filePath, ec);
    if (ec || !fs::exists(status)) {
        // Only plain absence stays Missing. Another failure, such as a directory that may not be
        // searched, is Unreadable, so the caller can tell a file it cannot see from no file.
        if (ec && ec != std::errc::no_such_file_or_directory) {
            result.status = ReadResult::Status::Unreadable;
            result.error = "cannot inspect " + filePath + ": " + ec.message();
        }
        return result;
    }
    if (!fs::is_regular_file(status)) {
        result.status = ReadResult::Status::Unreadable;
        result.error = filePath + " is not a regular file";
        return result;
    }
    std::ifstream in(filePath, std::ios::binary);
    if (in)
        result.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        result.status = ReadResult::Status::Unreadable;
        result.error = "cannot read " + filePath;
        result.bytes.clear();
        return result;
    }
    result.status = ReadResult::Status::Read;
    return result;
}

bool FileUtils::DeleteFile(const std::string& fileFullName) {
    engine::FileReadAhead::Forget(fileFullName);
    std::error_code ec;
    // Nothing to delete counts as success; a check that fails with an error does not.
    if (!fs::exists(fileFullName, ec))
        return !ec;
    MakeWritable(fileFullName);
    if (!fs::remove(fileFullName, ec) || ec) {
        engine::Log::Error("FileUtils: cannot delete " + fileFullName + ": " + ec.message());
        return false;
    }
    return true;
}

bool FileUtils::MoveFile(const std::string& fileA, const std::string& fileB) {
    engine::FileReadAhead::Forget(fileA);
    engine::FileReadAhead::Forget(fileB);
    std::error_code ec;
    if (!fs::exists(fileA, ec))
        return false;
    MakeWritable(fileA);
    // Fails when A and B are on different file systems, since a rename does not copy.
    fs::rename(fileA, fileB, ec);
    if (ec) {
        engine::Log::Error("FileUtils: cannot move " + fileA + " to " + fileB + ": " + ec.message());
        return false;
    }
    return true;
}

bool FileUtils::CopyFile(const std::string& fileA, const std::string& fileB) {
    std::error_code ec;
    if (!fs::exists(fileA, ec)) {
        engine::Log::Warning("file A is not exist" + fileA);
        return false;
    }
    MakeWritable(fileA);
    engine::FileReadAhead::Forget(fileB);
    fs::copy_file(fileA, fileB, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        engine::Log::Error("FileUtils: cannot copy " + fileA + " to " + fileB + ": " + ec.message());
        return false;
    }
    return true;
}

bool FileUtils::CopyToNewFile(const std::string& fileA, const std::string& fileB, std::string& error) {
    const ReadResult source = ReadFile(fileA);
    if (source.status != ReadResult::Status::Read) {
        // ReadFile gives no error text for a missing file, so it is made here.
        error = source.status == ReadResult::Status::Missing ? fileA + " does not exist" : source.error;
        return false;
    }
    engine::FileReadAhead::Forget(fileB);
    if (WriteAndSync(fileB, source.bytes, error))
        return true;
    // An earlier B was already unlinked by CreateExclusive, so a failed copy does not keep it.
    std::error_code ignored;
    fs::remove(fileB, ignored);
    return false;
}

bool FileUtils::CheckFileExist(const std::string& filePath) {
    std::error_code ec;
    // A check that fails with an error also gives false.
    return fs::exists(filePath, ec);
}

void FileUtils::SetFaultInjector(FaultInjector injector) {
    Injector() = std::move(injector);
}
