#pragma once
#include "engine/core/Math.h"

namespace engine {

/// Phase of a finger in this frame (the original engine's numbers).
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

/// One finger in one frame. Positions are screen pixels with the origin at the bottom left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    /// Movement since the previous frame.
    Vector2 deltaPosition;
    float deltaTime = 0.0f;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Stationary;
};

}  // namespace engine
