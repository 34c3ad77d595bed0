// One game per data folder, and every stop signal saves: the real executable, started as separate
// processes on one folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

struct TempDataDir {
    fs::path path;
    TempDataDir() {
        char pattern[] = "/tmp/coinpusher-folder-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempDataDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// The game headless and unbounded on `data`, its stderr in `errors`; returns the process id.
pid_t StartGame(const fs::path& data, const fs::path& errors) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int devnull = ::open("/dev/null", O_WRONLY);
        const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (devnull >= 0)
            dup2(devnull, 1);
        if (err >= 0)
            dup2(err, 2);
        const std::string dir = data.string();
        execl(COINPUSHER_BINARY, COINPUSHER_BINARY, "--headless", "--data-dir", dir.c_str(), nullptr);
        _exit(127);
    }
    return pid;
}

/// Waits until the start-up has written the new player's save (the folder is in use).
bool WaitForFirstSave(const fs::path& data) {
    for (int i = 0; i < 2400; ++i) {  // up to a minute on a loaded machine
        if (fs::exists(data / "PlayerSave.data") || fs::exists(data / "files" / "PlayerSave.data"))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
}

int ExitCodeOf(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ino_t InodeOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST(DataFolder, ASecondGameOnTheSameFolderSaysSoAndLeavesTheFirstOneAlone) {
    TempDataDir dir;
    const pid_t first = StartGame(dir.path, dir.path / "first.txt");
    ASSERT_GT(first, 0);
    ASSERT_TRUE(WaitForFirstSave(dir.path));
    const ino_t save_before = InodeOf(dir.path / "PlayerSave.data");

    const pid_t second = StartGame(dir.path, dir.path / "second.txt");
    ASSERT_GT(second, 0);
    EXPECT_EQ(ExitCodeOf(second), 1);
    const std::string said = ReadText(dir.path / "second.txt");
    EXPECT_NE(said.find("the game is already running on " + dir.path.string()), std::string::npos) << said;
    EXPECT_NE(said.find("process " + std::to_string(first)), std::string::npos) << said;
    // The second process wrote nothing: the first one's save and store are as they were.
    EXPECT_EQ(InodeOf(dir.path / "PlayerSave.data"), save_before);

    kill(first, SIGTERM);
    EXPECT_EQ(ExitCodeOf(first), 0);
    // Once the first game has ended, the folder is free again.
    const std::string bounded = std::string(COINPUSHER_BINARY) + " --headless --frames 30 --data-dir " +
                                dir.path.string() + " >/dev/null 2>&1";
    const int status = std::system(bounded.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(DataFolder, EveryStopSignalSavesAndQuitsCleanly) {
    struct Case {
        int signal_number;
        const char* name;
    };
    for (const Case c : {Case{SIGTERM, "SIGTERM"}, Case{SIGHUP, "SIGHUP"}}) {
        SCOPED_TRACE(c.name);
        TempDataDir dir;
        const pid_t pid = StartGame(dir.path, dir.path / "stderr.txt");
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(WaitForFirstSave(dir.path));
        const ino_t before = InodeOf(dir.path / "PlayerSave.data");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        kill(pid, c.signal_number);
        EXPECT_EQ(ExitCodeOf(pid), 0);
        // A save replaces the file: a new file means the quit saved.
        EXPECT_NE(InodeOf(dir.path / "PlayerSave.data"), before);
        const std::string said = ReadText(dir.path / "stderr.txt");
        EXPECT_NE(said.find(std::string("stop signal received (") + c.name + ")"), std::string::npos) << said;
    }
}

TEST(DataFolder, ARunWhoseLastSaveFailedExitsWithOne) {
    TempDataDir dir;
    // Every save needs its temporary file; a directory in its place makes each one fail.
    fs::create_directories(dir.path / "PlayerSave.data.tmp" / "blocker");
    const std::string command = std::string(COINPUSHER_BINARY) + " --headless --frames 60 --data-dir " +
                                dir.path.string() + " 2>&1 >/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string said;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe))
        said += buffer;
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(said.find("save file not written"), std::string::npos) << said;
    EXPECT_NE(said.find("the last save of the run failed"), std::string::npos) << said;
}

}  // namespace
