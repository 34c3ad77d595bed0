#pragma once
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// The painting of one generated picture, shared by its texture and the pool that may paint it ahead.
/// Whoever comes first paints it: a pool thread, or the texture's first reader, which then paints in
/// place instead of waiting behind the queue. A reader that finds it being painted waits for it.
class PaintJob {
public:
    using Painter = std::function<std::vector<uint8_t>()>;
    explicit PaintJob(Painter painter) : m_painter(std::move(painter)) {}

    /// Paints now unless another thread has taken the job (a pool thread).
    void RunIfPending();
    /// The pixels, painted here if nobody has started them; a painter's exception is thrown here.
    std::vector<uint8_t> Take();

private:
    enum class State { Pending, Running, Done };
    void Paint(std::unique_lock<std::mutex>& lock);

    std::mutex m_mutex;
    std::condition_variable m_done;
    State m_state = State::Pending;
    Painter m_painter;
    std::vector<uint8_t> m_pixels;
    std::exception_ptr m_error;
};

/// Threads that paint generated pictures ahead of their first draw (`Texture::CreatePaintedAhead`),
/// for runs that will draw them: while the scene is still being built, the pictures are painted side by
/// side, so the first frame's binds find them done. Installed by the program; without one, pictures
/// paint on first read as before (headless runs never paint).
class PaintAheadPool {
public:
    explicit PaintAheadPool(int threads);
    /// Running paints finish; queued ones are left to their textures' first read.
    ~PaintAheadPool();
    PaintAheadPool(const PaintAheadPool&) = delete;
    PaintAheadPool& operator=(const PaintAheadPool&) = delete;

    void Submit(std::shared_ptr<PaintJob> job);

    /// The pool that textures created from now on submit to (null: none).
    static void Install(PaintAheadPool* pool);
    static PaintAheadPool* Installed();

private:
    void Work();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::shared_ptr<PaintJob>> m_queue;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

}  // namespace engine
