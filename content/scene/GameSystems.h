#pragma once

namespace engine {
class Engine;
class Window;
}  // namespace engine

namespace content {

/// Adds the engine systems the game runs on, in their frame order: input, physics, tweens, the UI kit
/// (which fills its draw lists before rendering), rendering (to `window`, or the null back end when
/// there is none; without a window neither the UI kit's overlays nor the frames are built) and audio (an SDL
/// device when `audio_device`, else the silent back end). The program and the test harness use the same list,
/// so a test boots the game as a player does.
void AddGameSystems(engine::Engine& engine, engine::Window* window, bool audio_device);

}  // namespace content
