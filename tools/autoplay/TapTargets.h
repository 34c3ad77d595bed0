#pragma once
#include <optional>

#include "engine/core/Math.h"

namespace engine {
class UIButton;
}

/// Where a player's finger goes, in screen pixels (origin bottom left).

/// A point of the button that the UI camera hits first (the button itself or a child of it): its
/// centre, else one of eight points inside its rectangle. None while the button is hidden, disabled or
/// covered everywhere tried.
std::optional<engine::Vector2> ScreenPointOfButton(const engine::UIButton& button);

/// Where the main camera shows a world point; none without a main camera or behind it.
std::optional<engine::Vector2> ScreenPointOfWorld(const engine::Vector3& world);
