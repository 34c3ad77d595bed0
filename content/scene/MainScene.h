#pragma once

namespace engine {
class Scene;
}

namespace content {

/// Builds the main scene "Main": every manager object in the start-up order, the machine and the UI.
void BuildMainScene(engine::Scene& scene);

}  // namespace content
