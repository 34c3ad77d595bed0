#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

/// One line written through the logger.
struct LogEntry {
    LogLevel level;
    std::string text;
};

/// The game's logger: levels, an on/off switch and optional time stamps (the game's debug-log
/// settings), and a sink that tests can replace to capture what was written.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    /// Lines below this level are dropped (warnings and errors always pass when enabled).
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();
    /// Debug and info lines are written only while logging is enabled.
    static void SetEnabled(bool enabled);
    static bool Enabled();
    static void SetTimeStamps(bool on);

    /// Replaces the sink; returns the previous one. An empty sink restores stderr.
    static Sink SetSink(Sink sink);
};

/// Captures every log line while alive (tests). Nested captures stack.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return m_entries; }
    /// Number of lines at `level` whose text contains `needle`.
    int Count(LogLevel level, std::string_view needle = {}) const;
    bool Contains(std::string_view needle) const;
    void Clear() { m_entries.clear(); }

private:
    std::vector<LogEntry> m_entries;
    Log::Sink m_previous;
    LogLevel m_previous_level;
};

}  // namespace engine
