/*
 * Turns a listener's exception into text and sends it to both the engine log and Flurry.
 */
#include "app/startup/ListenerGuard.h"

#include "app/host/Platform.h"
#include "engine/core/Log.h"

std::string ListenerGuard::TextOf(std::exception_ptr error) {
    try {
        // An exception_ptr can only be inspected by rethrowing it; a null one skips that and gets
        // the fallback text.
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown exception";
}

void ListenerGuard::Report(std::string_view where, std::exception_ptr error) {
    const std::string text = TextOf(error);
    engine::Log::Error(std::string(where) + ": a listener failed: " + text);
    Platform::FlurryLogError("Error", std::string(where), text);
}
