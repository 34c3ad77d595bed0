/*
 * Checks the fullscreen shortcut, the remembered fullscreen choice and the window icon's size
 * rule. The shortcut is tested on hand-made key events and needs no display. The other tests open
 * real windows through a fixture that swaps the preference store for one in memory, and they are
 * skipped when no window can be created.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/PlayerPrefs.h"
#include "tools/DesktopWindow.h"

namespace {

using engine::KeyCode;
using engine::WindowEvent;

// Alt and repeat default to false, so a table row passes them only when the case depends on them.
WindowEvent KeyEvent(KeyCode key, bool pressed, bool alt = false, bool repeat = false) {
    WindowEvent event;
    event.type = WindowEvent::Type::Key;
    event.key = key;
    event.pressed = pressed;
    event.alt = alt;
    event.repeat = repeat;
    return event;
}

struct ToggleCase {
    const char* name;
    WindowEvent event;
    bool toggles;
};

class FullscreenKey : public ::testing::TestWithParam<ToggleCase> {};

TEST_P(FullscreenKey, IsTheToggleOnlyWhenPressedOnce) {
    EXPECT_EQ(DesktopWindow::IsFullscreenToggle(GetParam().event), GetParam().toggles);
}

// The refused rows each break one condition: no Alt with Enter, a release, an auto-repeat, or
// another key. Escape is sent with Alt held to show that Alt alone is not enough.
INSTANTIATE_TEST_SUITE_P(
    Table, FullscreenKey,
    ::testing::Values(ToggleCase{"F11", KeyEvent(KeyCode::F11, true), true},
                      ToggleCase{"AltEnter", KeyEvent(KeyCode::Return, true, true), true},
                      ToggleCase{"AltF11", KeyEvent(KeyCode::F11, true, true), true},
                      ToggleCase{"EnterAlone", KeyEvent(KeyCode::Return, true), false},
                      ToggleCase{"F11Released", KeyEvent(KeyCode::F11, false), false},
                      ToggleCase{"F11Repeated", KeyEvent(KeyCode::F11, true, false, true), false},
                      ToggleCase{"AltEnterRepeated", KeyEvent(KeyCode::Return, true, true, true), false},
                      ToggleCase{"F10", KeyEvent(KeyCode::F10, true), false},
                      ToggleCase{"Escape", KeyEvent(KeyCode::Escape, true, true), false}),
    [](const ::testing::TestParamInfo<ToggleCase>& info) { return std::string(info.param.name); });

class DesktopWindowTest : public ::testing::Test {
protected:
    // The store bound before is kept and put back in TearDown, so other tests in the process do
    // not see this one.
    void SetUp() override { previous = engine::PlayerPrefs::Bind(&prefs); }
    void TearDown() override { engine::PlayerPrefs::Bind(previous); }
    std::unique_ptr<engine::Window> Open() {
        // StartOptions reads the fullscreen choice from the bound store, so each Open acts like a
        // new start of the game with whatever the last toggle saved.
        engine::Window::Options options = DesktopWindow::StartOptions();
        options.vsync = false;
        return engine::Window::Create(options);
    }

    // Belongs to the fixture, so it outlasts the windows within a test, yet each test begins with
    // a new store.
    engine::MemoryPreferences prefs;
    engine::PreferenceBackend* previous = nullptr;
};

TEST_F(DesktopWindowTest, FullscreenIsToggledKeptAndRestoredAtTheNextStart) {
    std::unique_ptr<engine::Window> window = Open();
    if (!window)
        GTEST_SKIP() << "no display or no OpenGL 3.3";
    EXPECT_FALSE(window->fullscreen()) << "a first run opens in a window";
    ASSERT_TRUE(DesktopWindow::ToggleFullscreen(*window));
    EXPECT_TRUE(window->fullscreen());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(DesktopWindow::kFullscreenKey), 1);
    // Closing the window ends the simulated run; only the preference carries over to the next one.
    window.reset();

    window = Open();  // the next run
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->fullscreen());
    ASSERT_TRUE(DesktopWindow::ToggleFullscreen(*window));
    EXPECT_FALSE(window->fullscreen());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(DesktopWindow::kFullscreenKey), 0);
    window.reset();
    EXPECT_FALSE(Open()->fullscreen());
}

TEST_F(DesktopWindowTest, TheIconMustMatchItsSize) {
    std::unique_ptr<engine::Window> window = Open();
    if (!window)
        GTEST_SKIP() << "no display or no OpenGL 3.3";
    // Two by two pixels at four bytes each need exactly 16 bytes. One byte less is refused, and so
    // is a 0 by 0 icon although its empty data would fit.
    EXPECT_TRUE(window->SetIcon(2, 2, std::vector<uint8_t>(16, 255)));
    EXPECT_FALSE(window->SetIcon(2, 2, std::vector<uint8_t>(15, 255)));
    EXPECT_FALSE(window->SetIcon(0, 0, {}));
}

}  // namespace
