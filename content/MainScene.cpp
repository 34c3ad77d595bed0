#include "content/MainScene.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace content {

void BuildMainScene(engine::Scene& scene) {
    scene.Load("Main", [](engine::Scene&) { engine::Log::Info("Main scene built"); });
}

}  // namespace content
