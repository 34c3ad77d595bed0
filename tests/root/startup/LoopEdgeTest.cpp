// A listener that throws at an edge of the frame loop (the one-second tick, the back key, pause,
// quit) is logged and reported; the listeners after it still run, the process lives and the game
// is saved.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "root/startup/AppMain.h"
#include "app/startup/SessionManager.h"
#include "data/save/SavedDataManager.h"
#include "engine/core/Log.h"
#include "tests/support/GameHarness.h"

namespace {

/// Whether the host was told of a failure at `where`.
bool Reported(ScriptedHost& host, const std::string& where) {
    for (const ScriptedHost::Call& call : host.CallsOf("flurryLogError"))
        if (call.args.size() == 3 && call.args[1] == where)
            return true;
    return false;
}

/// The record the next start reads.
int StoredProbe(const GameHarness& game) {
    coinpusher::save::PlayerSave record;
    std::ifstream in(game.data_dir() / "PlayerSave.data", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!record.ParseFromString(bytes))
        return -1;
    const auto it = record.int_save_data().find("probe");
    return it == record.int_save_data().end() ? 0 : it->second;
}

TEST(LoopEdges, AThrowingTickListenerCostsOnlyItself) {
    GameHarness game;
    game.Start();
    int ticks = 0;
    AppMain::OnTimeChangeEvent.Add([] { throw std::runtime_error("tick broke"); });
    AppMain::OnTimeChangeEvent.Add([] { throw 42; });  // not even a std::exception
    AppMain::OnTimeChangeEvent.Add([&] { ++ticks; });
    engine::LogCapture log;
    game.RunSeconds(3.5);
    EXPECT_GE(ticks, 3);
    EXPECT_GE(log.Count(engine::LogLevel::Error, "tick broke"), 3);
    EXPECT_GE(log.Count(engine::LogLevel::Error, "unknown exception"), 3);
    EXPECT_TRUE(Reported(game.host(), "AppMain.OnTimeChangeEvent"));
}

TEST(LoopEdges, AThrowingBackKeyListenerCostsOnlyThatPress) {
    GameHarness game;
    game.Start();
    game.RunUntilLoaded();
    int presses = 0;
    AppMain::on_hardware_button_pressed_event.Add([] { throw std::runtime_error("back key broke"); });
    AppMain::on_hardware_button_pressed_event.Add([&] { ++presses; });
    AppMain::Instance()->OnBackKey();
    game.Frame();
    AppMain::Instance()->OnBackKey();
    game.Frame();
    EXPECT_EQ(presses, 2);
    EXPECT_TRUE(Reported(game.host(), "AppMain.on_hardware_button_pressed_event"));
}

// Listeners added before start-up run before AppMain's own save listeners, as the log-off
// tracker's do.
GameHarness::Options WithEarlyThrowingSessionListeners() {
    GameHarness::Options options;
    options.before_start = [](engine::Scene&) {
        SessionManager::OnApplicationPauseEvent().Add([](bool) { throw std::runtime_error("pause broke"); });
        SessionManager::OnApplicationQuitEvent().Add([] { throw std::runtime_error("quit broke"); });
    };
    return options;
}

TEST(LoopEdges, AThrowingPauseListenerBeforeTheSaveDoesNotSkipIt) {
    GameHarness game(WithEarlyThrowingSessionListeners());
    game.Start();
    SavedDataManager::playerSave()->set_int("probe", 5);
    game.Pause();
    EXPECT_EQ(StoredProbe(game), 5);
    EXPECT_TRUE(Reported(game.host(), "SessionManager.pause"));
    game.Resume();
    game.Frame();  // still running
}

TEST(LoopEdges, AThrowingQuitListenerBeforeTheSaveDoesNotSkipIt) {
    GameHarness game(WithEarlyThrowingSessionListeners());
    game.Start();
    SavedDataManager::playerSave()->set_int("probe", 9);
    game.Quit();
    EXPECT_EQ(StoredProbe(game), 9);
    EXPECT_TRUE(Reported(game.host(), "SessionManager.quit"));
}

}  // namespace
