/*
 * Checks that saving survives its own listeners. Listeners run before the file is written, and a
 * throwing one cuts off those after it but not the write. A save requested while another is
 * running leads to one more run, and pause and quit save as well. The tests note the listener
 * calls in a shared list and read the written file back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "root/startup/AppMain.h"
#include "data/save/SavedDataManager.h"
#include "tests/support/GameHarness.h"

namespace {

// Reads the whole file as text, so a test can search it for a key name. A file that cannot be
// opened gives an empty string, in which no key is found.
std::string SaveFileText() {
    std::ifstream in(SavedDataManager::playerSavePath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SaveGame : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        app = AppMain::Instance();
    }
    GameHarness game;
    AppMain* app = nullptr;
    std::vector<std::string> order;
};

TEST_F(SaveGame, ThrowingListenerSkipsTheLaterOnesButTheFileIsWritten) {
    bool throw_now = true;
    AppMain::on_before_save_event.Add([this] {
        order.push_back("first");
        SavedDataManager::playerSave()->set_int("probe", 7);
    });
    AppMain::on_before_save_event.Add([&] {
        order.push_back("thrower");
        if (throw_now)
            throw std::runtime_error("listener broke");
    });
    AppMain::on_before_save_event.Add([this] { order.push_back("last"); });
    engine::LogCapture log;
    app->SaveGame();
    // "last" is missing because the exception ends the round of listeners. The probe set by the
    // first one still reaches the file.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "thrower"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "listener broke"), 1);
    EXPECT_NE(SaveFileText().find("probe"), std::string::npos);

    throw_now = false;
    order.clear();
    app->SaveGame();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "thrower", "last"}));
}

TEST_F(SaveGame, ListenerThrowingANonStandardExceptionStillWritesTheFileAndLaterSavesRun) {
    bool throw_now = true;
    AppMain::on_before_save_event.Add([&] {
        order.push_back("thrower");
        SavedDataManager::playerSave()->set_int("probe", 3);
        // An int is not a std::exception, so a handler for that type alone would let it escape
        // from SaveGame.
        if (throw_now)
            throw 42;
    });
    engine::LogCapture log;
    EXPECT_NO_THROW(app->SaveGame());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "unknown exception"), 1);
    EXPECT_NE(SaveFileText().find("probe"), std::string::npos);
    throw_now = false;
    app->SaveGame();  // the save is not stuck in its "already saving" state
    EXPECT_EQ(order, (std::vector<std::string>{"thrower", "thrower"}));
}

TEST_F(SaveGame, SaveRequestedDuringASaveRunsOnceMoreAfterIt) {
    int nested_requests = 0;
    AppMain::on_before_save_event.Add([&] {
        order.push_back("save");
        // The counter is compared before it is raised: run one sees 0 and asks again, run two sees
        // 1 and asks again, run three sees 2 and stops. That makes three entries.
        if (nested_requests++ < 2)
            app->SaveGame();  // a level-up inside a listener
    });
    app->SaveGame();
    // Two requests during the first save collapse into one more run; the third run asks once more.
    EXPECT_EQ(order, (std::vector<std::string>{"save", "save", "save"}));
}

TEST_F(SaveGame, PauseAndQuitSaveAfterTheLogoffDateIsRecorded) {
    game.Pause();
    EXPECT_NE(SaveFileText().find("logoff_time"), std::string::npos);
    int saves = 0;
    // Added after the pause has already saved, so it counts only what resuming (0) and quitting
    // (1) add.
    AppMain::on_before_save_event.Add([&saves] { ++saves; });
    game.Resume();
    EXPECT_EQ(saves, 0);
    game.Quit();
    EXPECT_EQ(saves, 1);
}

}  // namespace
