/*
 * Keeps one set of data paths for the whole process, resolved from the environment on first read
 * unless set earlier.
 */
#include "engine/platform/ApplicationPaths.h"

#include <optional>

namespace engine {
namespace {
std::optional<DataPaths>& Bound() {
    static std::optional<DataPaths> paths;
    return paths;
}
}  // namespace

const DataPaths& ApplicationPaths::Current() {
    if (!Bound())
        Bound() = DataPaths::FromEnvironment({});
    return *Bound();
}

// Assigns in place, so a reference obtained from Current earlier shows the new paths.
void ApplicationPaths::Set(const DataPaths& paths) {
    Bound() = paths;
}

}  // namespace engine
