// A headless autoplay run from a new save: the bonus meter fills and special coins appear on the
// field, counted by kind in the statistics table.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string cell;
    while (std::getline(in, cell, ','))
        cells.push_back(cell);
    return cells;
}

}  // namespace

TEST(SpecialCoinsRun, AutoplayFromANewSaveBringsSpecialCoinsCountedByKind) {
    char pattern[] = "/tmp/coinpusher-specials-XXXXXX";
    const fs::path dir = mkdtemp(pattern);
    const fs::path stats = dir / "stats.csv";
    const std::string command =
        std::string(COINPUSHER_BINARY) + " --headless --autoplay --seconds 120 --seed 3" + " --stats " +
        stats.string() + " --data-dir " + (dir / "data").string() + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::ifstream table(stats);
    std::string header_line, line, last;
    ASSERT_TRUE(std::getline(table, header_line));
    while (std::getline(table, line))
        last = line;
    ASSERT_FALSE(last.empty());
    const std::vector<std::string> header = Split(header_line);
    const std::vector<std::string> row = Split(last);
    ASSERT_EQ(header.size(), row.size());
    int specials = 0;
    for (size_t i = 0; i < header.size(); ++i)
        if (header[i].rfind("special_", 0) == 0)
            specials += std::stoi(row[i]);
    EXPECT_GE(specials, 1) << header_line << "\n" << last;
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}
