/*
 * Puts each framework component on a scene object of its own, then wires the looping music and the
 * GUI's clips. The two functions share no state. BuildSounds adds to the application object and
 * the GUI it is given, so both must exist before it runs.
 */
#include "content/scene/SceneServices.h"

#include "app/device/PerformanceTracker.h"
#include "app/framework/resources/ResourceManager.h"
#include "app/framework/routines/ComponentProxy.h"
#include "app/framework/routines/RoutineManager.h"
#include "app/gui/GUIManager.h"
#include "content/audio/GameSounds.h"
#include "content/scene/SceneResources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "root/startup/AppMain.h"

namespace content {

void BuildFrameworkServices(engine::Scene& scene) {
    // The object takes its name from the class's own constant, so the two cannot drift apart.
    scene.CreateGameObject(RoutineManager::ROUTINE_MANAGER_NAME)->AddComponent<RoutineManager>();
    scene.CreateGameObject(ComponentProxy::PROXY_OBJECT_NAME)->AddComponent<ComponentProxy>();
    scene.CreateGameObject("ResourceManager")->AddComponent<ResourceManager>();
    scene.CreateGameObject("PerformanceTracker")->AddComponent<PerformanceTracker>();
    RegisterResources();
}

void BuildSounds(AppMain& app, GUIManager& gui) {
    auto* music = app.gameObject()->AddComponent<engine::AudioSource>();
    music->clip = GameSounds::BackgroundMusic();
    music->loop = true;  // its level under the effects is the clip's own (GameSounds::kMusicPeak)
    // Despite its name, this field receives the audio source, not the clip.
    app.BGMAudioClip = music;
    GameSounds::AssignGuiClips(gui);
}

}  // namespace content
