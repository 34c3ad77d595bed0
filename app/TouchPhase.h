#pragma once

/// Phase of one touch in a frame, numbered as the platform reports them.
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };
