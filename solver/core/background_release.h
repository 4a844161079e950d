#pragma once
// Large blocks freed on a thread of their own: the caller does not wait for
// the unmapping of their pages (milliseconds for tens of megabytes).
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>

namespace solver {

namespace detail {

// One thread, started on first use, that drops what it is given in the order
// given. It lives until the process ends (never destroyed; what is still
// queued then stays reachable from it and goes with the process).
class Releaser {
public:
    static Releaser& instance() {
        static Releaser* const releaser = new Releaser;
        return *releaser;
    }
    // False when there is no thread: the caller drops the block itself.
    bool add(std::shared_ptr<void>& block) {
        if (!started_) return false;
        try {
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(std::move(block));
        } catch (...) {
            return false;
        }
        wake_.notify_one();
        return true;
    }
    void await() {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [&] { return queue_.empty() && !busy_; });
    }

private:
    Releaser() {
        try {
            std::thread(&Releaser::work, this).detach();
            started_ = true;
        } catch (...) {
        }
    }
    void work() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return !queue_.empty(); });
            std::shared_ptr<void> block = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            lock.unlock();
            block.reset();
            lock.lock();
            busy_ = false;
            if (queue_.empty()) done_.notify_all();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<std::shared_ptr<void>> queue_;
    bool busy_ = false;
    bool started_ = false;
};

}  // namespace detail

// Takes object over (moved, so its storage goes with it) and destroys it on
// the releasing thread; object is left moved-from.
template <typename T>
void releaseInBackground(T&& object) {
    static_assert(!std::is_lvalue_reference_v<T>, "pass the object with std::move");
    std::shared_ptr<void> block;
    try {
        block = std::make_shared<std::decay_t<T>>(std::move(object));
    } catch (...) {
        return;  // no memory for the holder: object stays the caller's
    }
    detail::Releaser::instance().add(block);
}

// Waits until everything handed over so far is destroyed.
inline void awaitReleases() { detail::Releaser::instance().await(); }

}  // namespace solver
