/*
 * Holds the process-wide pointer to the current host, null until the first Bind, and the shared
 * no-host object, whose analytics calls become debug log lines.
 */
#include "engine/platform/NoHostActivity.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
HostActivity* g_current_host = nullptr;
}

HostActivity* HostActivity::Current() {
    return g_current_host;
}

// The host is not owned and must outlive its binding. Passing the returned pointer to a later Bind
// restores the earlier host.
HostActivity* HostActivity::Bind(HostActivity* host) {
    HostActivity* previous = g_current_host;
    g_current_host = host;
    return previous;
}

NoHostActivity& NoHostActivity::Shared() {
    // Built on the first call, then reused.
    static NoHostActivity shared;
    return shared;
}

void NoHostActivity::flurryLogEvent(const std::string& eventName) {
    Log::Debug("analytics (no host): " + eventName);
}

void NoHostActivity::flurryLogEventMap(const std::string& title, const std::string& name,
                                       const std::string& value) {
    Log::Debug("analytics (no host): " + title + " / " + name + " / " + value);
}

void NoHostActivity::flurryLogError(const std::string& title, const std::string& name,
                                    const std::string& value) {
    Log::Debug("analytics error (no host): " + title + " / " + name + " / " + value);
}

}  // namespace engine
