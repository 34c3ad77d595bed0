// The game as a packager installs it: `cmake --install` into a fresh prefix puts the program, its
// tables, fonts, desktop entry and icons in the standard places; the installed program runs on its own
// data and refuses to start, with one clear line and exit code 1, when that data is gone.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

struct TempPrefix {
    fs::path path;
    TempPrefix() {
        char pattern[] = "/tmp/coinpusher-install-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempPrefix() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

struct Outcome {
    int exit_code = -1;
    std::string said;  // stdout and stderr together
};

Outcome RunShell(const std::string& command) {
    Outcome outcome;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return outcome;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe))
        outcome.said += buffer;
    const int status = pclose(pipe);
    outcome.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Width and height from a PNG file's header; zero when it is not a PNG.
std::pair<int, int> PngSize(const fs::path& path) {
    const std::string bytes = Slurp(path);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0)
        return {0, 0};
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) |
               (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    return {static_cast<int>(be32(16)), static_cast<int>(be32(20))};
}

TEST(Install, TheInstalledGameRunsOnItsOwnDataAndRefusesToStartWithoutIt) {
    TempPrefix prefix;
    const Outcome install = RunShell(std::string("\"") + CMAKE_COMMAND + "\" --install \"" +
                                     COINPUSHER_BUILD_DIR + "\" --prefix \"" + prefix.path.string() + "\"");
    ASSERT_EQ(install.exit_code, 0) << install.said;

    const fs::path program = prefix.path / "bin" / "coinpusher";
    const fs::path data = prefix.path / "share" / "coinpusher";
    ASSERT_TRUE(fs::is_regular_file(program));
    EXPECT_TRUE(fs::is_regular_file(data / "Data" / "LevelData.csv"));
    if (fs::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")) {
        EXPECT_TRUE(fs::is_regular_file(data / "fonts" / "DejaVuSans.ttf"));
        EXPECT_TRUE(fs::is_regular_file(data / "fonts" / "DejaVuSans-Bold.ttf"));
    }
    const std::string entry = Slurp(prefix.path / "share" / "applications" / "coinpusher.desktop");
    EXPECT_NE(entry.find("[Desktop Entry]"), std::string::npos);
    EXPECT_NE(entry.find("\nExec=coinpusher\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=coinpusher\n"), std::string::npos) << entry;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const std::string edge = std::to_string(size);
        const fs::path icon =
            prefix.path / "share" / "icons" / "hicolor" / (edge + "x" + edge) / "apps" / "coinpusher.png";
        EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
    }

    // The installed game, headless, from any working folder: its tables are found beside it.
    const std::string player = (prefix.path / "player").string();
    const std::string run = "cd / && env -u COINPUSHER_ASSET_DIR \"" + program.string() +
                            "\" --headless --frames 60 --data-dir \"" + player + "\"";
    const Outcome played = RunShell(run);
    EXPECT_EQ(played.exit_code, 0) << played.said;
    EXPECT_EQ(played.said.find("load data file error"), std::string::npos) << played.said;

    // The variable points the game at another copy of the data.
    const Outcome elsewhere =
        RunShell("COINPUSHER_ASSET_DIR=\"" + data.string() + "\" \"" + program.string() +
                 "\" --headless --frames 2 --data-dir \"" + player + "\"");
    EXPECT_EQ(elsewhere.exit_code, 0) << elsewhere.said;

    // Without its tables the game refuses to start instead of running empty.
    fs::rename(data / "Data", prefix.path / "Data.away");
    const Outcome refused = RunShell(run);
    EXPECT_EQ(refused.exit_code, 1) << refused.said;
    EXPECT_NE(refused.said.find("coinpusher: the game's tables are missing: no Data/"), std::string::npos)
        << refused.said;
    EXPECT_EQ(refused.said.find("load data file error"), std::string::npos) << "it stops before reading any";
    const Outcome wrong_variable = RunShell("COINPUSHER_ASSET_DIR=/nonexistent \"" + program.string() +
                                            "\" --headless --frames 2 --data-dir \"" + player + "\"");
    EXPECT_EQ(wrong_variable.exit_code, 1) << wrong_variable.said;
    EXPECT_NE(wrong_variable.said.find("(from COINPUSHER_ASSET_DIR)"), std::string::npos)
        << wrong_variable.said;
}

}  // namespace
