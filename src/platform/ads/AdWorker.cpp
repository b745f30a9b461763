/*
 * Runs posted jobs one at a time on a single thread, or inside post itself on the web. The mutex
 * guards the queue and the busy and stopping flags, while the atomic flag lets drain return
 * without locking when nothing was posted.
 */
#include "platform/ads/AdWorker.h"

namespace velmora::engine {

#ifdef __EMSCRIPTEN__
AdWorker::AdWorker() = default;
AdWorker::~AdWorker() = default;
void AdWorker::post(std::function<void()> job) { job(); }
void AdWorker::drain() {}
void AdWorker::run() {}
#else
AdWorker::AdWorker() : thread_([this] { run(); }) {}

AdWorker::~AdWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // The thread leaves its loop only once the queue is empty, so jobs still waiting are run
    // before the join returns.
    wake_.notify_all();
    thread_.join();
}

void AdWorker::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        posted_.store(true, std::memory_order_release);
    }
    wake_.notify_one();
}

void AdWorker::drain() {
    if (!posted_.load(std::memory_order_acquire)) return;
    std::unique_lock lock(mutex_);
    // A running job has already left the queue, so an empty queue alone does not mean it is done.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    posted_.store(false, std::memory_order_release);
}

void AdWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping with nothing left
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // Unlocked while the job runs, so other threads can post meanwhile.
        lock.unlock();
        job();
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}
#endif

}  // namespace velmora::engine
