#pragma once
// A loop over independent pieces of work on the processors.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "solver/core/worker_count.h"

namespace matrices {

using solver::workerCount;

namespace detail {

// One loop handed to the workers: its pieces are taken one at a time, by the
// calling thread and by the workers that join it.
struct ForLoop {
    void (*call)(const void* body, int i) = nullptr;
    const void* body = nullptr;
    int count = 0;
    int helpersWanted = 0;
    std::atomic<int> helpers{0};  // workers inside the loop now (joined under the pool's mutex)
    std::atomic<int> next{0};
    std::mutex errorGuard;
    std::exception_ptr error;

    void runPiece(int i) {
        try {
            call(body, i);
        } catch (...) {
            std::lock_guard<std::mutex> lock(errorGuard);
            if (!error) error = std::current_exception();
            next.store(count);
        }
    }
    // Pieces until none is left.
    void drain() {
        while (next.load(std::memory_order_relaxed) < count) {
            const int i = next.fetch_add(1);
            if (i >= count) break;
            runPiece(i);
        }
    }
    bool open() const { return helpers.load() < helpersWanted && next.load(std::memory_order_relaxed) < count; }
};

// Polls done for about limit, pausing the core between polls; true when done.
template <typename Done>
bool spinUntil(const Done& done, std::chrono::microseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (int i = 1;; ++i) {
        if (done()) return true;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
        if (i % 64 == 0 && std::chrono::steady_clock::now() >= end) return done();
    }
}

// True on the workers and on a thread while it runs a loop: a loop inside a
// piece runs on that thread alone.
inline thread_local bool insideLoop = false;

// Threads for the loops, started on first use and parked between loops. The
// pool lives until the process ends (never destroyed, so that a loop run by a
// static's destructor still finds it; parked threads hold nothing to free).
// A worker that ends a loop watches for the next one a little before it
// parks (loops often follow each other closely); a parked one woken for a
// loop wakes the next one the loop still wants, so the caller wakes few.
class WorkerPool {
public:
    static WorkerPool& instance() {
        static WorkerPool* const pool = new WorkerPool(workerCount() - 1);
        return *pool;
    }

    // Runs loop on the calling thread and the workers; returns when no worker
    // is inside it any more. The caller has already taken piece first.
    void run(ForLoop& loop, int first) {
        int toWake = 0;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            loops_.push_back(&loop);
            generation_.fetch_add(1);
            toWake = std::min({loop.helpersWanted, parked_, 2});
        }
        for (int w = 0; w < toWake; ++w) wake_.notify_one();
        loop.runPiece(first);
        loop.drain();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            loops_.erase(std::find(loops_.begin(), loops_.end(), &loop));
        }
        // No worker joins any more; those inside end their last pieces.
        auto ended = [&] { return loop.helpers.load() == 0; };
        if (spinUntil(ended, std::chrono::microseconds(200))) return;
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, ended);
    }

private:
    explicit WorkerPool(int threads) {
        for (int t = 0; t < threads; ++t) {
            try {
                std::thread(&WorkerPool::work, this).detach();
            } catch (...) {
                break;  // fewer workers: the callers do the rest
            }
        }
    }

    ForLoop* openLoop() const {
        for (ForLoop* loop : loops_)
            if (loop->open()) return loop;
        return nullptr;
    }

    void work() {
        insideLoop = true;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            ForLoop* loop = openLoop();
            if (!loop) {
                const unsigned seen = generation_.load();
                lock.unlock();
                spinUntil([&] { return generation_.load(std::memory_order_relaxed) != seen; },
                          std::chrono::microseconds(50));
                lock.lock();
                loop = openLoop();
            }
            if (!loop) {
                ++parked_;
                wake_.wait(lock, [&] { return (loop = openLoop()) != nullptr; });
                --parked_;
            }
            loop->helpers.fetch_add(1);
            const bool more = parked_ > 0 && loop->open();
            lock.unlock();
            if (more) wake_.notify_one();
            loop->drain();
            // The loop may end as soon as helpers is 0: not touched after.
            const bool last = loop->helpers.fetch_sub(1) == 1;
            lock.lock();
            if (last) done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<ForLoop*> loops_;  // loops that workers may still join
    std::atomic<unsigned> generation_{0};  // loops begun so far
    int parked_ = 0;                       // workers waiting on wake_
};

}  // namespace detail

// body(i) for i in [0, count); the first exception of any piece is passed on
// (no piece begins after it). Each piece runs once, on the calling thread or a
// worker; piece 0 on the calling thread. Inside a piece, a further loop runs
// on that piece's thread alone.
template <typename Body>
void parallelFor(int count, const Body& body) {
    const int workers = std::min(workerCount(), count);
    if (workers <= 1 || detail::insideLoop) {
        for (int i = 0; i < count; ++i) body(i);
        return;
    }
    detail::ForLoop loop;
    loop.call = [](const void* b, int i) { (*static_cast<const Body*>(b))(i); };
    loop.body = &body;
    loop.count = count;
    loop.helpersWanted = workers - 1;
    const int first = loop.next.fetch_add(1);
    struct Inside {
        Inside() { detail::insideLoop = true; }
        ~Inside() { detail::insideLoop = false; }
    } inside;
    detail::WorkerPool::instance().run(loop, first);
    if (loop.error) std::rethrow_exception(loop.error);
}

// body(begin, end) for the blocks [begin, end) of block indices each (the last
// one shorter) that cover [0, count), as pieces of parallelFor.
template <typename Int, typename Body>
void parallelForBlocks(Int count, Int block, const Body& body) {
    if (count <= 0) return;
    parallelFor(static_cast<int>((count + block - 1) / block), [&](int b) {
        const Int begin = static_cast<Int>(b) * block;
        body(begin, std::min(count, begin + block));
    });
}

// fill(k) for k in [0, count) on the processors: the filling that
// plat::writeTextFiles may be given.
inline void fillOnWorkers(size_t count, const std::function<void(size_t)>& fill) {
    parallelFor(static_cast<int>(count), [&](int k) { fill(static_cast<size_t>(k)); });
}

}  // namespace matrices
