#pragma once
#include <functional>
#include <string_view>

/// Reports failures of the save to analytics as ("Error", "SaveData", text) and logs them. The game
/// points the sink at the host bridge's error report; without a sink only the log line is written.
class SaveErrorReporter {
public:
    using Sink = std::function<void(std::string_view title, std::string_view name, std::string_view value)>;

    /// Logs `text` as an error and hands ("Error", "SaveData", text) to the sink.
    static void Report(std::string_view text);
    /// Hands ("Error", "SaveData", text) to the sink only: for a failure that was logged already
    /// where it arose, so that it shows once.
    static void Forward(std::string_view text);
    /// Replaces the sink; returns the previous one. An empty sink only logs.
    static Sink SetSink(Sink sink);
};
