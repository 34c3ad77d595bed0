#pragma once
// Minimal version; replaced by the full class.
#include "data/DetainmentType.h"

/// A row of the retention tables: the free-coin offer of one level.
struct DetainmentData {
    DetainmentType type = DetainmentType::Exit;
    int level = 0;
    int video_reward = 0;
    int free_reward = 0;
};
