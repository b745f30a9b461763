#pragma once
// Work handed to the main thread from other threads (advertising and analytics callbacks).
// Posting is thread-safe; the engine runs what was posted between frames, in order.
#include <functional>
#include <mutex>
#include <vector>

namespace velmora::engine {

class MainThreadQueue {
public:
    void post(std::function<void()> task) {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    // Runs every task posted so far (tasks posted while running wait for the next call).
    void runPending() {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(mutex_);
            batch.swap(tasks_);
        }
        for (auto& t : batch) t();
    }
    bool empty() const {
        std::lock_guard lock(mutex_);
        return tasks_.empty();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace velmora::engine
