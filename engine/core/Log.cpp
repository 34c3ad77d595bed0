/*
 * Filters log messages by level and passes them to an installed sink or, without one, to stderr.
 * All settings live in one state object guarded by a mutex, which Write holds only while it reads
 * them. LogCapture swaps in its own sink to collect entries and puts the old sink and level back
 * when it ends, so nested captures must end in reverse order.
 */
#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    Log::Sink sink;
    LogLevel minimum = LogLevel::Info;
    bool enabled = true;
    bool time_stamps = false;
};

LogState& State() {
    // Built on first use, so logging works even from the initialisers of other static objects.
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    Sink sink;
    bool time_stamps = false;
    {
        std::lock_guard lock(state.mutex);
        if (level < state.minimum)
            return;
        // Switching the log off silences Debug and Info only; warnings and errors still pass.
        if (!state.enabled && level < LogLevel::Warning)
            return;
        sink = state.sink;
        time_stamps = state.time_stamps;
    }
    LogEntry entry{level, std::string(text)};
    // Called after the lock is released, so a sink may itself log or change settings without
    // deadlocking on the mutex. A sink replaces the stderr output and gets no time stamp.
    if (sink) {
        sink(entry);
        return;
    }
    if (time_stamps) {
        std::time_t now = std::time(nullptr);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%H:%M:%S", std::localtime(&now));
        std::fprintf(stderr, "[%s] [%s] %s\n", stamp, LevelName(level), entry.text.c_str());
    } else {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.text.c_str());
    }
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minimum = level;
}

LogLevel Log::MinimumLevel() {
    std::lock_guard lock(State().mutex);
    return State().minimum;
}

void Log::SetEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().enabled = enabled;
}

bool Log::Enabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}

void Log::SetTimeStamps(bool on) {
    std::lock_guard lock(State().mutex);
    State().time_stamps = on;
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    Sink previous = std::move(State().sink);
    State().sink = std::move(sink);
    return previous;
}

LogCapture::LogCapture() : m_previous_level(Log::MinimumLevel()) {
    // Lets Debug entries through to the capture. The enabled flag is untouched, so a disabled log
    // still drops Debug and Info.
    Log::SetMinimumLevel(LogLevel::Debug);
    // The sink keeps a pointer to this object, which must therefore stay at its address until the
    // destructor runs.
    m_previous = Log::SetSink([this](const LogEntry& entry) { m_entries.push_back(entry); });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(m_previous));
    Log::SetMinimumLevel(m_previous_level);
}

// Needs the exact level, not a minimum, and counts an entry once however often the text occurs in
// it.
int LogCapture::Count(LogLevel level, std::string_view needle) const {
    int count = 0;
    for (const LogEntry& entry : m_entries) {
        if (entry.level == level && entry.text.find(needle) != std::string::npos)
            ++count;
    }
    return count;
}

bool LogCapture::Contains(std::string_view needle) const {
    for (const LogEntry& entry : m_entries) {
        if (entry.text.find(needle) != std::string::npos)
            return true;
    }
    return false;
}

}  // namespace engine
