#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Core.h"

namespace engine {
class Engine;
}
class Loading;

/// The game's start in steps: the boot screen comes up at once and its bar counts while a worker thread
/// reads the tables and the save; once the boot screen has asked for the main scene and the files are
/// in, the main scene replaces it (the boot screen leaves its percent for the cover), starts on the next
/// frame from the files read ahead, and the cover counts on to 100. The main thread never waits on the
/// disk. Each step is reported once, in the order it happens.
class BootLoader {
public:
    enum class Step {
        BootScreenShown,
        MainSceneRequested,
        FilesRead,
        MainSceneBuilt,
        MainSceneStarted,
        LoadingComplete
    };
    static constexpr int kStepCount = 6;
    struct Report {
        Step step;
        int64_t frame;  ///< frames done when the step was seen
        double ms;      ///< since the run started
    };
    using Reporter = std::function<void(const Report&)>;

    /// `on_main_scene_built` runs right after the main scene is built (the runner attaches its tools).
    BootLoader(engine::Engine& engine, std::chrono::steady_clock::time_point started,
               std::function<void()> on_main_scene_built, Reporter reporter);
    ~BootLoader();
    BootLoader(const BootLoader&) = delete;
    BootLoader& operator=(const BootLoader&) = delete;

    /// Runs right before the main scene is built (the runner re-seeds the random sources there).
    void SetBeforeMainScene(std::function<void()> hook) { m_before_main_scene = std::move(hook); }
    /// Starts reading the files and shows the boot screen.
    void Begin();
    /// Moves on as far as the frames done and the worker allow; call after each frame (and while a
    /// headless run holds its frame).
    void Advance();
    /// A headless run keeps its simulated clock still while this is true: the main scene has been
    /// asked for but the files are not in yet, so every run starts the main scene on the same frame.
    bool HoldsFrame() const;
    bool IsDone() const { return m_reported.size() == kStepCount; }
    /// The boot scene is still the scene (the main scene is not built yet).
    bool OnBootScreen() const { return !Reported(Step::MainSceneBuilt); }
    /// The main scene has drawn its first frame (its pictures are painted).
    bool MainSceneStarted() const { return Reported(Step::MainSceneStarted); }
    const std::vector<Report>& Reports() const { return m_reported; }
    /// How many of the main scene's first reads came from the files read ahead.
    std::size_t FilesFromReadAhead() const { return m_files_from_read_ahead; }
    static const char* Name(Step step);

private:
    bool Reported(Step step) const;
    void ReportStep(Step step);
    void SwitchToMainScene();

    engine::Engine& m_engine;
    std::chrono::steady_clock::time_point m_started;
    std::function<void()> m_before_main_scene;
    std::function<void()> m_on_main_scene_built;
    Reporter m_reporter;
    engine::Handle<Loading> m_loading;
    int64_t m_built_frame = -1;
    std::size_t m_files_from_read_ahead = 0;
    bool m_loading_complete = false;
    engine::ListenerKey m_complete_key;
    std::vector<Report> m_reported;
};
