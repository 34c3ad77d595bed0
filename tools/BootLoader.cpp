/*
 * Drives the start of the game from the boot screen to the finished main scene without blocking on
 * file reads. Begin starts the read-ahead and shows the boot screen; after that, repeated calls to
 * Advance look at the frame count, the boot screen's request and the read-ahead, and report each
 * step newly reached. The list of reports doubles as the state: the switch to the main scene and
 * HoldsFrame both decide by which steps are already in it.
 */
#include "tools/BootLoader.h"

#include <string>
#include <utility>

#include "app/startup/GameShell.h"
#include "content/scene/MainScene.h"
#include "content/screens/LoadingScreens.h"
#include "data/config/DataManager.h"
#include "data/config/DataReader.h"
#include "data/save/SavedDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/FileReadAhead.h"
#include "hud/page/Loading.h"

namespace {

// The tables and the save: what the main scene's first frame reads.
std::vector<std::string> FilesTheStartReads() {
    std::vector<std::string> files;
    for (const auto& table : DataManager::kTableNames)
        files.push_back(DataReader::TablePath(table).string());
    for (std::string& save_file : SavedDataManager::FilesReadAtLoad())
        files.push_back(std::move(save_file));
    return files;
}

}  // namespace

BootLoader::BootLoader(engine::Engine& engine, std::chrono::steady_clock::time_point started,
                       std::function<void()> on_main_scene_built, Reporter reporter)
    : m_engine(engine),
      m_started(started),
      m_on_main_scene_built(std::move(on_main_scene_built)),
      m_reporter(std::move(reporter)) {}

BootLoader::~BootLoader() {
    // The listener captures this, so it must be gone before the object is.
    GameShell::on_loading_complete_event.Remove(m_complete_key);
    // Whatever the start did not take must not outlive it.
    engine::FileReadAhead::Clear();
}

const char* BootLoader::Name(Step step) {
    switch (step) {
        case Step::BootScreenShown:
            return "boot screen shown";
        case Step::MainSceneRequested:
            return "main scene requested";
        case Step::FilesRead:
            return "tables and save read";
        case Step::MainSceneBuilt:
            return "main scene built";
        case Step::MainSceneStarted:
            return "main scene started";
        case Step::LoadingComplete:
            return "loading complete";
    }
    return "?";
}

void BootLoader::Begin() {
    // Reading starts before the screen is built, so the worker can use that time as well.
    engine::FileReadAhead::Start(FilesTheStartReads());
    m_loading = content::BuildBootScreen(m_engine.scene());
}

bool BootLoader::Reported(Step step) const {
    for (const Report& report : m_reported)
        if (report.step == step)
            return true;
    return false;
}

void BootLoader::ReportStep(Step step) {
    // Advance repeats its checks on every call, and this is what keeps a step from being reported
    // twice.
    if (Reported(step))
        return;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_started).count();
    // Stored before the reporter runs, so a reporter that asks this object already sees the step
    // as done.
    m_reported.push_back({step, m_engine.time().frame_count, ms});
    engine::Log::Info(std::string("Boot: ") + Name(step) + " at frame " +
                      std::to_string(m_engine.time().frame_count));
    if (m_reporter)
        m_reporter(m_reported.back());
}

bool BootLoader::HoldsFrame() const {
    return Reported(Step::MainSceneRequested) && !Reported(Step::MainSceneBuilt);
}

// One call can report several steps. FilesRead may come before or after MainSceneRequested,
// depending on whether the worker or the boot screen is first.
void BootLoader::Advance() {
    const int64_t frames = m_engine.time().frame_count;
    if (frames >= 1)
        ReportStep(Step::BootScreenShown);
    if (const Loading* loading = m_loading.get(); loading && loading->RequestedScene())
        ReportStep(Step::MainSceneRequested);
    if (engine::FileReadAhead::Done())
        ReportStep(Step::FilesRead);
    // Both conditions stay true once met, so the last check is what prevents building the main
    // scene a second time.
    if (Reported(Step::MainSceneRequested) && Reported(Step::FilesRead) && !Reported(Step::MainSceneBuilt))
        SwitchToMainScene();
    // The frame count must have passed the one at the build: a scene built at count 120 counts as
    // started at 121. The initial -1 means nothing has been built.
    if (m_built_frame >= 0 && frames > m_built_frame && !Reported(Step::MainSceneStarted)) {
        // The main scene's first frame has read the tables and the save: the rest is dropped.
        m_files_from_read_ahead = engine::FileReadAhead::TakenCount();
        engine::Log::Info("Boot: " + std::to_string(m_files_from_read_ahead) +
                          " files came from the read-ahead");
        engine::FileReadAhead::Clear();
        ReportStep(Step::MainSceneStarted);
    }
    if (m_loading_complete)
        ReportStep(Step::LoadingComplete);
}

void BootLoader::SwitchToMainScene() {
    // Registered before the build so that an event raised during it is not lost. The listener only
    // sets a flag; Advance reports the step.
    m_complete_key = GameShell::on_loading_complete_event.Add([this] { m_loading_complete = true; });
    if (m_before_main_scene)
        m_before_main_scene();
    // Replacing the boot scene destroys its loader, which leaves its percent for the cover.
    content::BuildMainScene(m_engine.scene());
    m_loading = {};
    m_built_frame = m_engine.time().frame_count;
    // Runs before the step is reported, so OnBootScreen still returns true inside this callback.
    if (m_on_main_scene_built)
        m_on_main_scene_built();
    ReportStep(Step::MainSceneBuilt);
}
