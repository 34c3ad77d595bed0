#include "content/scene/GameSystems.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"

namespace content {

void AddGameSystems(engine::Engine& engine, engine::Window* window, bool audio_device) {
    engine.AddSystem<engine::InputSystem>();
    engine.AddSystem<engine::PhysicsSystem>();
    engine.AddSystem<engine::TweenSystem>();
    // Without a window nothing is shown: the UI kit and the renderer skip building what no one draws.
    engine.AddSystem<engine::UISystem>(window != nullptr);
    engine.AddSystem<engine::RenderSystem>(window)->set_skip_undrawn_frames(true);
    engine.AddSystem<engine::AudioSystem>(audio_device ? engine::AudioSystem::Backend::Device
                                                       : engine::AudioSystem::Backend::Null);
}

}  // namespace content
