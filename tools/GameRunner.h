#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/DirectoryLock.h"

#include "tools/BootLoader.h"
#include "tools/RunOptions.h"

namespace engine {
class Engine;
class PreferenceStore;
class PaintAheadPool;
class Window;
class InputSystem;
struct WindowEvent;
}  // namespace engine

/// Boots the game for one run: player-data directories, the preference store, the engine and its
/// systems, the main scene; then runs the frame loop until the bound, a quit request or a signal.
class GameRunner {
public:
    explicit GameRunner(RunOptions options);
    ~GameRunner();
    GameRunner(const GameRunner&) = delete;
    GameRunner& operator=(const GameRunner&) = delete;

    /// Runs the game; returns the process exit code.
    int Run();

private:
    bool Boot();
    /// Points the table reader and the fonts at the game's data; false, with one line on stderr, when
    /// the table set is missing there.
    bool FindGameData();
    /// Opens the game's window with its icon, fullscreen as last chosen; without one the run goes on
    /// headless and says why in one line.
    void OpenWindow();
    /// The quality level of the command line, else the one the device grading picks.
    void ChooseQualityLevel();
    /// After each frame: with `--report-startup`, says when the first one is done.
    void NoteFrameDone();
    /// With `--report-startup`, says when each step of the boot is done.
    void NoteBootStep(const BootLoader::Report& report) const;
    /// Moves the boot on after a frame; drops it once the main scene's cover has completed.
    void AdvanceBoot();
    void AddEngineSystems();
    void RunHeadless();
    void RunWindowed();
    void HandleWindowEvent(const engine::WindowEvent& event);
    void SaveScreenshot();
    /// Quits the game (its quit path saves); false when the preference store could not be saved.
    bool Shutdown();
    /// Start-up failed before a save was loaded: playing on would only overwrite nothing silently.
    static bool StartupFailedWithoutSave();
    /// 0 for a clean run; 1, with the reason on stderr, when the loop, the start-up or a save failed.
    int ExitStatus(const std::string& loop_failure, bool prefs_saved) const;
    void PrintSummary(double wall_seconds) const;
    /// Writes the `--stats` table; false, with the reason on stderr, when it could not be written.
    bool WriteStats() const;
    /// The run's machine counters; with `--autoplay` the autoplayer, with `--autoplay-dropper` the
    /// scene's test dropper switched on.
    void AttachMachineTools();

    RunOptions m_options;
    std::optional<engine::DirectoryLock> m_data_lock;  // one game per data directory, held for the run
    std::unique_ptr<engine::PreferenceStore> m_prefs;
    std::unique_ptr<engine::Window> m_window;  // outlives the engine's render system
    // Paints the machine's pictures ahead of the first frame in windowed runs.
    std::unique_ptr<engine::PaintAheadPool> m_paint_ahead;
    std::unique_ptr<engine::Engine> m_engine;
    std::unique_ptr<BootLoader> m_boot;      // from the boot screen to the main scene's cover completing
    engine::InputSystem* m_input = nullptr;  // owned by the engine
    bool m_minimized = false;
    bool m_icon_set = false;
    std::shared_ptr<struct RunCounters> m_counters;
    bool m_stopped_without_save = false;
};
