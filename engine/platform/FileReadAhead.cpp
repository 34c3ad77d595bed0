/*
 * Reads a list of files on one worker thread and hands each result out once. Start launches the
 * worker, which gathers the files in a private map and publishes them with the done flag under the
 * mutex; until then Take returns nothing. Forget works in both phases, either noting the path for
 * the worker or erasing the published entry. All calls share a single static batch, so Start first
 * waits for the previous worker through Clear.
 */
#include "engine/platform/FileReadAhead.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace engine {
namespace {

struct Batch {
    std::mutex mutex;
    std::thread worker;
    bool done = false;
    std::unordered_map<std::string, FileReadAhead::File> files;
    // Written while the worker still read them: left out when it hands its files over.
    std::unordered_set<std::string> forgotten;
    std::size_t taken = 0;

    // Destroying a std::thread that is still joinable terminates the process, so the static batch
    // waits for its worker at exit.
    ~Batch() { Join(); }
    void Join() {
        if (worker.joinable())
            worker.join();
    }
};

Batch& Current() {
    static Batch batch;
    return batch;
}

// An unreadable file is left out: the caller reads it again and reports its own error.
std::optional<FileReadAhead::File> ReadWhole(const std::string& path) {
    FileReadAhead::File file;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory)
        return std::nullopt;
    // A missing path still gives an entry, with exists false and no bytes, so its absence is known
    // without another disk access.
    if (ec || !std::filesystem::exists(status))
        return file;
    if (!std::filesystem::is_regular_file(status))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    file.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    file.exists = true;
    return file;
}

}  // namespace

void FileReadAhead::Start(std::vector<std::string> paths) {
    Clear();
    Batch& batch = Current();
    batch.worker = std::thread([&batch, paths = std::move(paths)] {
        // Filled without the lock, so Done, Take and Forget don't wait for the disk.
        std::unordered_map<std::string, File> read;
        for (const std::string& path : paths)
            if (std::optional<File> file = ReadWhole(path))
                read.emplace(path, std::move(*file));
        std::lock_guard lock(batch.mutex);
        for (const std::string& path : batch.forgotten)
            read.erase(path);
        batch.forgotten.clear();
        batch.files = std::move(read);
        batch.done = true;
    });
}

bool FileReadAhead::Done() {
    Batch& batch = Current();
    std::lock_guard lock(batch.mutex);
    return batch.done;
}

std::optional<FileReadAhead::File> FileReadAhead::Take(const std::string& path) {
    Batch& batch = Current();
    std::lock_guard lock(batch.mutex);
    if (!batch.done)
        return std::nullopt;
    auto found = batch.files.find(path);
    if (found == batch.files.end())
        return std::nullopt;
    File file = std::move(found->second);
    batch.files.erase(found);
    ++batch.taken;
    return file;
}

void FileReadAhead::Forget(const std::string& path) {
    Batch& batch = Current();
    std::lock_guard lock(batch.mutex);
    // Until the worker publishes, files is empty and the erase below finds nothing; the noted path
    // makes the worker drop its copy.
    if (batch.worker.joinable() && !batch.done)
        batch.forgotten.insert(path);
    batch.files.erase(path);
}

void FileReadAhead::Clear() {
    Batch& batch = Current();
    // Joined before locking: the worker needs this mutex to publish, so waiting while holding it
    // would deadlock.
    batch.Join();
    std::lock_guard lock(batch.mutex);
    batch.files.clear();
    batch.forgotten.clear();
    batch.done = false;
    batch.taken = 0;
}

std::size_t FileReadAhead::TakenCount() {
    Batch& batch = Current();
    std::lock_guard lock(batch.mutex);
    return batch.taken;
}

}  // namespace engine
