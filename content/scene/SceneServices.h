#pragma once

namespace engine {
class Scene;
}

class AppMain;
class GUIManager;

namespace content {

/// The framework's scene services: the routine host ("GlobalRoutineManager"), the component proxy,
/// the resource manager with the resource catalogue and its templates, and the developer statistics
/// (`PerformanceTracker`). Built before the managers, so their look-ups find them.
void BuildFrameworkServices(engine::Scene& scene);

/// The background-music source on the application object, and the GUI's clips.
void BuildSounds(AppMain& app, GUIManager& gui);

}  // namespace content
