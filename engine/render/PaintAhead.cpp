/*
 * Paints each picture at most once, on whichever thread reaches it first. A job goes from Pending
 * to Running to Done under its own mutex, which is released while the painter runs, and a reader
 * that meets a running job sleeps until it is done. The pool's threads take jobs from one queue in
 * the order submitted.
 */
#include "engine/render/PaintAhead.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace engine {
namespace {
std::atomic<PaintAheadPool*> g_installed{nullptr};
}

// Expects the lock held and returns with it held. Running is set before unlocking, so no second
// thread can start the same painter.
void PaintJob::Paint(std::unique_lock<std::mutex>& lock) {
    m_state = State::Running;
    Painter painter = std::move(m_painter);
    lock.unlock();
    std::vector<uint8_t> pixels;
    std::exception_ptr error;
    try {
        pixels = painter();
    } catch (...) {
        // Kept for Take to rethrow, since an exception leaving a pool thread would end the
        // program.
        error = std::current_exception();
    }
    lock.lock();
    m_pixels = std::move(pixels);
    m_error = error;
    m_state = State::Done;
    m_done.notify_all();
}

void PaintJob::RunIfPending() {
    std::unique_lock lock(m_mutex);
    if (m_state == State::Pending)
        Paint(lock);
}

std::vector<uint8_t> PaintJob::Take() {
    std::unique_lock lock(m_mutex);
    if (m_state == State::Pending)
        Paint(lock);
    m_done.wait(lock, [this] { return m_state == State::Done; });
    if (m_error)
        std::rethrow_exception(std::exchange(m_error, nullptr));
    // The pixels are moved out, so a second call returns an empty vector.
    return std::move(m_pixels);
}

PaintAheadPool::PaintAheadPool(int threads) {
    for (int i = 0; i < std::max(1, threads); ++i)
        m_threads.emplace_back([this] { Work(); });
}

PaintAheadPool::~PaintAheadPool() {
    PaintAheadPool* self = this;
    // Clears the global pointer only if it still names this pool; another one installed since
    // stays.
    g_installed.compare_exchange_strong(self, nullptr);
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    // The threads use the mutex and queue, so they must end before those members are destroyed.
    for (std::thread& t : m_threads)
        t.join();
}

void PaintAheadPool::Submit(std::shared_ptr<PaintJob> job) {
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping)
            return;
        m_queue.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void PaintAheadPool::Work() {
    for (;;) {
        std::shared_ptr<PaintJob> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            job = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // A texture released before its turn holds no share any more: nothing to paint for.
        if (job.use_count() > 1)
            job->RunIfPending();
    }
}

void PaintAheadPool::Install(PaintAheadPool* pool) {
    g_installed.store(pool);
}

PaintAheadPool* PaintAheadPool::Installed() {
    return g_installed.load();
}

}  // namespace engine
