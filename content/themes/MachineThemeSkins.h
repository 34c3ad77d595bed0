#pragma once

namespace engine {
class GameObject;
}

namespace content {

/// Registers the five machine themes' resources: per theme its body (front apron and crown), plow
/// cover, side-wall cover, progress-light texture, jackpot effect and preview drawing. Idempotent.
void RegisterMachineThemeResources();

/// Gives the machine template its theme anchors (body, both walls, plow, jackpot effect) and the theme
/// controller that wears the chosen theme. The plow anchor rides on `plow` (by default the machine's).
void BuildMachineThemes(engine::GameObject* machine_template, engine::GameObject* plow = nullptr);

}  // namespace content
