#pragma once
#include "engine/platform/DataPaths.h"

namespace engine {

/// The data directories of the running game, chosen once by the executable (or a test harness)
/// and read by the code that stores the player's data.
class ApplicationPaths {
public:
    /// The bound directories; resolved from the environment on first use when none was set.
    static const DataPaths& Current();
    static void Set(const DataPaths& paths);
};

}  // namespace engine
