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
#include <optional>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

/// A fresh player-data directory, removed afterwards.
struct TempDataDir {
    fs::path path;
    TempDataDir() {
        char pattern[] = "/tmp/coinpusher-e2e-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempDataDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

/// Runs the game headless with `args`; returns the exit status and what it printed on stdout.
struct RunResult {
    int exit_code = -1;
    std::string out;
};

RunResult RunGame(const std::string& args) {
    RunResult result;
    std::string command = std::string(COINPUSHER_BINARY) + " " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe))
        result.out += buffer;
    int status = pclose(pipe);
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(HeadlessRun, BoundedRunPrintsSummaryAndBadOptionsExitWithTwo) {
    TempDataDir dir;
    RunResult run = RunGame("--headless --seconds 3 --seed 7 --data-dir " + dir.path.string());
    EXPECT_EQ(run.exit_code, 0);
    // Three frames of the boot screen, which take no simulated time, then 3 s at 60 frames a second.
    EXPECT_NE(run.out.find("frames 183, simulated 3.00 s"), std::string::npos) << run.out;
    EXPECT_TRUE(fs::exists(dir.path / "prefs.sqlite3"));
    EXPECT_TRUE(fs::is_directory(dir.path / "files"));

    EXPECT_EQ(RunGame("--frames -3").exit_code, 2);
    EXPECT_EQ(RunGame("--no-such-option").exit_code, 2);
}

TEST(HeadlessRun, InterruptQuitsCleanlyAndSaves) {
    TempDataDir dir;
    const std::string errors_path = (dir.path / "stderr.txt").string();
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int devnull = ::open("/dev/null", O_WRONLY);
        int errors = ::open(errors_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (devnull >= 0)
            dup2(devnull, 1);
        if (errors >= 0)
            dup2(errors, 2);
        std::string data = dir.path.string();
        execl(COINPUSHER_BINARY, COINPUSHER_BINARY, "--headless", "--data-dir", data.c_str(), nullptr);
        _exit(127);
    }
    // Wait until the game has started (a new player's save is written by the start-up), then interrupt
    // it as Ctrl-C would.
    const auto save_path = [&]() -> std::optional<fs::path> {
        for (const fs::path& p : {dir.path / "files" / "PlayerSave.data", dir.path / "PlayerSave.data"})
            if (fs::exists(p))
                return p;
        return std::nullopt;
    };
    for (int i = 0; i < 2400 && !save_path(); ++i)  // up to a minute on a loaded machine
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    const std::optional<fs::path> started = save_path();
    ASSERT_TRUE(started) << "the start-up writes a new player's save";
    struct stat before {};
    ::stat(started->c_str(), &before);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(pid, SIGINT);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::exists(dir.path / "prefs.sqlite3"));
    // A save writes a new file and renames it over the old one: a new file means the quit saved.
    const std::optional<fs::path> after_quit = save_path();
    ASSERT_TRUE(after_quit);
    struct stat after {};
    ::stat(after_quit->c_str(), &after);
    EXPECT_NE(after.st_ino, before.st_ino) << "the quit path must write the save file";
    std::ifstream errors(errors_path);
    const std::string said((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());
    EXPECT_NE(said.find("stop signal received (SIGINT)"), std::string::npos) << said;
}

TEST(HeadlessRun, AStartUpThatLoadsNoSaveStopsAtOnceAndExitsNonZero) {
    TempDataDir dir;
    // A save file that exists but cannot be read: the load refuses, so nothing is loaded.
    fs::create_directories(dir.path / "PlayerSave.data" / "inner");
    const std::string command = std::string(COINPUSHER_BINARY) + " --headless --frames 600 --data-dir " +
                                dir.path.string() + " 2>&1 >/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string err;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe))
        err += buffer;
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(err.find("coinpusher: start-up failed"), std::string::npos) << err;
    EXPECT_NE(err.find("no save was loaded"), std::string::npos) << err;
    EXPECT_TRUE(fs::is_directory(dir.path / "PlayerSave.data" / "inner"));  // left as it was
    EXPECT_FALSE(fs::exists(dir.path / "files" / "PlayerSave.data"));       // and nothing new written
}

}  // namespace
