#include "data/save/SaveWriter.h"

#include <exception>
#include <utility>

#include "data/save/PlayerSaveFile.h"

SaveWriter::SaveWriter() : m_thread([this] { Run(); }) {}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void SaveWriter::Submit(Job job) {
    {
        std::lock_guard lock(m_mutex);
        if (m_waiting) {
            // The waiting save was never started: the newer file replaces it, and the store's
            // changes of both are committed, older first.
            for (StoreCommit& commit : job.stores)
                m_waiting->stores.push_back(std::move(commit));
            if (!job.bytes.empty()) {
                m_waiting->path = std::move(job.path);
                m_waiting->bytes = std::move(job.bytes);
            }
        } else {
            m_waiting = std::move(job);
        }
    }
    m_changed.notify_all();
}

void SaveWriter::Finish() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_waiting && !m_writing; });
}

bool SaveWriter::Busy() {
    std::lock_guard lock(m_mutex);
    return m_waiting.has_value() || m_writing;
}

SaveWriter::Outcomes SaveWriter::TakeOutcomes() {
    std::lock_guard lock(m_mutex);
    return std::exchange(m_outcomes, {});
}

void SaveWriter::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        // Stopping still writes what was handed over: a save is never dropped.
        m_changed.wait(lock, [this] { return m_waiting.has_value() || m_stopping; });
        if (!m_waiting)
            return;
        Job job = std::move(*m_waiting);
        m_waiting.reset();
        m_writing = true;
        lock.unlock();
        std::vector<std::string> failures;
        Write(job, failures);
        lock.lock();
        m_writing = false;
        m_outcomes.lastWritten = failures.empty();
        for (std::string& failure : failures)
            m_outcomes.failures.push_back(std::move(failure));
        m_changed.notify_all();
    }
}

void SaveWriter::Write(Job& job, std::vector<std::string>& failures) {
    const auto guarded = [&failures](const auto& part) {
        try {
            part();
        } catch (const std::exception& error) {
            failures.push_back(error.what());
        } catch (...) {
            failures.push_back("the save failed with an unknown exception");
        }
    };
    guarded([&] {
        if (job.bytes.empty())
            return;
        std::string error;
        if (!PlayerSaveFile(job.path).WriteFramed(job.bytes, error))
            failures.push_back("save file not written: " + error);
    });
    // The counters live in another store: committed even when the file failed, as on the main
    // thread; their changes were taken from the store and must not be dropped with the file.
    for (const StoreCommit& commit : job.stores)
        guarded([&] {
            if (commit && !commit())
                failures.push_back("core counters not committed");
        });
}
