#pragma once

namespace engine {

/// Phase of one touch in a frame (numbered as the input system numbers them).
enum class UITouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

}  // namespace engine
