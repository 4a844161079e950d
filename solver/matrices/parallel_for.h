#pragma once
// A loop over independent pieces of work on the processors.
#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "solver/core/worker_count.h"

namespace matrices {

using solver::workerCount;

// body(i) for i in [0, count); the first exception of any piece is passed on.
template <typename Body>
void parallelFor(int count, const Body& body) {
    const int workers = std::min(workerCount(), count);
    if (workers <= 1) {
        for (int i = 0; i < count; ++i) body(i);
        return;
    }
    std::atomic<int> next{0};
    std::exception_ptr error;
    std::mutex guard;
    auto run = [&] {
        for (int i; (i = next++) < count;) {
            try {
                body(i);
            } catch (...) {
                std::lock_guard<std::mutex> lock(guard);
                if (!error) error = std::current_exception();
                next = count;
            }
        }
    };
    std::vector<std::thread> pool;
    for (int w = 1; w < workers; ++w) pool.emplace_back(run);
    run();
    for (std::thread& t : pool) t.join();
    if (error) std::rethrow_exception(error);
}

}  // namespace matrices
