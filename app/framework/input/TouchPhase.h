#pragma once
#include "engine/input/Touch.h"

/// Phase of one touch in a frame, as the input layer reports it.
using TouchPhase = engine::TouchPhase;
