#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

/// Writes saves off the main thread. The main thread hands over a snapshot (the file's bytes and
/// the preference store's taken changes) and goes on; one writer thread writes the file with its
/// check and backup, then commits the store, in that order, exactly as a save on the main thread
/// would. A save handed over while another is being written waits behind it; a save that is
/// still waiting when a newer one comes is superseded by it (the newer file replaces the older,
/// the store commits of both run in order). Outcomes go back to the main thread, which reports
/// them (`TakeOutcomes`); `Finish` waits until everything handed over is on disk.
class SaveWriter {
public:
    /// Commits preference-store changes taken on the main thread; false when the commit failed.
    using StoreCommit = std::function<bool()>;
    struct Job {
        std::string path;                 ///< the save file
        std::string bytes;                ///< its framed content; empty: no file to write
        std::vector<StoreCommit> stores;  ///< run in order after the file
    };

    SaveWriter();
    ~SaveWriter();  ///< finishes what was handed over
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    /// Hands a save over; returns at once.
    void Submit(Job job);
    /// Blocks until every save handed over is written (or has failed).
    void Finish();
    struct Outcomes {
        std::vector<std::string> failures;  ///< since the last call, in order (for the error report)
        std::optional<bool> lastWritten;    ///< whether the latest save written succeeded
    };
    Outcomes TakeOutcomes();
    /// Saves handed over and not yet written (tests, the benchmark).
    bool Busy();

private:
    void Run();
    static void Write(Job& job, std::vector<std::string>& failures);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<Job> m_waiting;  ///< the next save, superseded by a newer one
    bool m_writing = false;
    bool m_stopping = false;
    Outcomes m_outcomes;
    std::thread m_thread;  ///< last: starts once everything above exists
};
