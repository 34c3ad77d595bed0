#pragma once
#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

/// Containment at the edges of the frame loop (the one-second tick, the back key, pause, resume and
/// quit, the purchase answer): a listener that throws is logged and reported like a failed start-up
/// step, and the listeners after it still run.
class ListenerGuard {
public:
    ListenerGuard() = delete;

    /// Logs "<where>: a listener failed: <text>" as an error and reports ("Error", where, text).
    static void Report(std::string_view where, std::exception_ptr error);
    /// The text of an exception, "unknown exception" when it is not a std::exception.
    static std::string TextOf(std::exception_ptr error);

    /// Raises `event` so that every listener runs; each failure is reported under `where`.
    template <class... Args, class... Values>
    static void RaiseEach(const engine::Event<Args...>& event, std::string_view where, Values&&... values) {
        event.RaiseEach([where](std::exception_ptr error) { Report(where, error); },
                        std::forward<Values>(values)...);
    }

    /// Runs `step`; an exception is reported under `where` and swallowed. True when it ran through.
    template <class F>
    static bool Run(std::string_view where, F&& step) {
        try {
            step();
            return true;
        } catch (...) {
            Report(where, std::current_exception());
            return false;
        }
    }
};
