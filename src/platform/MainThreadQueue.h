#pragma once
// Work handed to the main thread from other threads (advertising and analytics callbacks).
// Posting is thread-safe; the engine runs what was posted between frames, in order.
#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace velmora::engine {

class MainThreadQueue {
public:
    void post(std::function<void()> task) {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        waiting_.store(tasks_.size(), std::memory_order_release);
    }
    // Runs every task posted so far (tasks posted while running wait for the next call).
    void runPending() {
        // Nearly every frame finds nothing: that is answered without the lock.
        if (waiting_.load(std::memory_order_acquire) == 0) return;
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(mutex_);
            batch.swap(tasks_);
            waiting_.store(0, std::memory_order_release);
        }
        for (auto& t : batch) t();
    }
    bool empty() const {
        std::lock_guard lock(mutex_);
        return tasks_.empty();
    }

private:
    mutable std::mutex mutex_;
    std::atomic<std::size_t> waiting_{0};  // tasks_.size(), readable without the lock
    std::vector<std::function<void()>> tasks_;
};

}  // namespace velmora::engine
