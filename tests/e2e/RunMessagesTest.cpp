// What the real executable says and how it exits for the cases a user meets first: a bad number, a
// statistics file it cannot write, a machine without a display.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// exit_code keeps -1 when the shell could not be started or did not exit normally, a value none of
// the expected codes below can match.
struct Said {
    int exit_code = -1;
    std::string err;
};

/// Runs the game with `args` (after `env`, for variables); stdout is dropped.
Said RunGame(const std::string& env, const std::string& args) {
    Said said;
    // The order of the redirections matters: stderr is first joined to the pipe, then stdout alone
    // goes to /dev/null. The other way round, both would be dropped and err would stay empty.
    const std::string command = env + " \"" + COINPUSHER_BINARY + "\" " + args + " 2>&1 >/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return said;
    char buffer[512];
    // Reads to the end of the output before pclose waits for the child. A line longer than 511
    // characters arrives in pieces, which the appending joins again.
    while (fgets(buffer, sizeof buffer, pipe))
        said.err += buffer;
    const int status = pclose(pipe);
    said.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return said;
}

// Counts newline characters, so text after the last newline adds nothing and an empty text gives
// 0.
int LineCount(const std::string& text) {
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

class RunMessages : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array.
        char pattern[] = "/tmp/coinpusher-messages-XXXXXX";
        dir = mkdtemp(pattern);
        // Starts with a space because the tests append it straight to their last option.
        data = " --data-dir \"" + dir.string() + "\"";
    }
    void TearDown() override {
        // With an error code, remove_all reports a failed removal there instead of throwing out of
        // the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    std::string data;
};

TEST_F(RunMessages, EachRefusalIsOneLineWithItsExitCode) {
    struct Case {
        const char* args;
        int exit_code;
        const char* says;
    };
    const std::string unwritable_folder = dir.string();
    // The numbers sit at the edges of what is accepted: 9223372036854775808 is one above the
    // largest frame count, and 1e-300 is above 0 yet far shorter than a frame.
    const Case cases[] = {
        {"--frames 0", 2,
         "coinpusher: --frames must be a whole number of frames from 1 to 9223372036854775807, not \"0\""},
        {"--frames 9223372036854775808", 2, "--frames must be a whole number of frames from 1 to"},
        {"--seconds nan", 2, "coinpusher: --seconds must be a number of seconds above 0, not \"nan\""},
        {"--seed 2^64", 2, "coinpusher: --seed must be a whole number from 0 to 18446744073709551615"},
        {"--stats-every 1e-300", 2, "--stats-every must be a number of seconds of at least one frame"},
        {"--headless --frames 3 --stats /nonexistent-folder/stats.csv", 1,
         "coinpusher: cannot write the statistics file /nonexistent-folder/stats.csv (No such file or "
         "directory)"},
    };
    for (const Case& c : cases) {
        const Said said = RunGame("", std::string(c.args) + data);
        EXPECT_EQ(said.exit_code, c.exit_code) << c.args << ": " << said.err;
        EXPECT_NE(said.err.find(c.says), std::string::npos) << c.args << ": " << said.err;
        // Exactly one newline: a second message, or a usage text after the first, would fail here.
        EXPECT_EQ(LineCount(said.err), 1) << c.args << ": " << said.err;
    }
    // A folder where the table should go: refused before the run, and nothing left behind.
    const Said folder = RunGame("", "--headless --frames 3 --stats \"" + unwritable_folder + "\"" + data);
    EXPECT_EQ(folder.exit_code, 1) << folder.err;
    EXPECT_NE(folder.err.find("cannot write the statistics file"), std::string::npos) << folder.err;
    EXPECT_FALSE(fs::exists(dir / "PlayerSave.data")) << "the run must not start";
}

TEST_F(RunMessages, AWrittenTableExitsZero) {
    const fs::path table = dir / "stats.csv";
    const Said said = RunGame("", "--headless --frames 3 --stats \"" + table.string() + "\"" + data);
    EXPECT_EQ(said.exit_code, 0) << said.err;
    EXPECT_TRUE(fs::is_regular_file(table));
}

TEST_F(RunMessages, NoDisplayIsSaidInOneLineAndTheRunGoesOnHeadless) {
    // The variables are set for this one command only. Without --headless the game has to find out
    // for itself that there is no display.
    const Said said = RunGame("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy", "--frames 3" + data);
    EXPECT_EQ(said.exit_code, 0) << said.err;
    EXPECT_NE(said.err.find("coinpusher: no window could be opened (no display"), std::string::npos)
        << said.err;
    EXPECT_NE(said.err.find("running headless"), std::string::npos) << said.err;
    EXPECT_EQ(said.err.find("Window: no display"), std::string::npos) << "said twice: " << said.err;
}

}  // namespace
