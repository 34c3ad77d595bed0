// A headless autoplay run from a new save: the bonus meter fills and special coins appear on the
// field, counted by kind in the statistics table, and the spawn cycle's weighted choice is reached once
// the scripted first coins are spent: kinds the scripted list never brings, or its kinds a second time.
// The weighted choice comes while a reward giant lies on the field, the first of which comes after five to
// seven minutes; a quarter of an hour holds one or more in every seed tried (1 to 4).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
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

TEST(SpecialCoinsRun, AutoplayFromANewSaveBringsSpecialCoinsOfTheCyclesOwnChoice) {
    char pattern[] = "/tmp/coinpusher-specials-XXXXXX";
    const fs::path dir = mkdtemp(pattern);
    const fs::path stats = dir / "stats.csv";
    const std::string command =
        std::string(COINPUSHER_BINARY) + " --headless --autoplay --seconds 900 --seed 2" + " --stats " +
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
    std::map<std::string, int> kinds;
    for (size_t i = 0; i < header.size(); ++i)
        if (header[i].rfind("special_", 0) == 0)
            kinds[header[i]] = std::stoi(row[i]);
    // The scripted first coins are one shower, one gift and one wall coin; the reward giant, the
    // premium and the silver coins come by the cycle's rules, not by its weighted choice.
    const int scripted_kinds_again = std::max(0, kinds["special_shower"] - 1) +
                                     std::max(0, kinds["special_gift"] - 1) +
                                     std::max(0, kinds["special_wall"] - 1);
    const int weighted_only = kinds["special_xp"] + kinds["special_silver_burst"] + kinds["special_other"];
    EXPECT_GE(kinds["special_shower"] + kinds["special_gift"] + kinds["special_wall"], 3)
        << "the scripted first coins";
    EXPECT_GE(kinds["special_reward_giant"], 1) << header_line << "\n" << last;
    EXPECT_GE(scripted_kinds_again + weighted_only, 1) << header_line << "\n" << last;
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}
