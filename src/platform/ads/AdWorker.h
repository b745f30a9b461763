#pragma once
// The local networks' own thread: jobs handed to it run there, in order, and hand their
// results to the main-thread queue. `drain` waits until every job so far has run, so a
// frame that answered a request always posts its events before the next frame, and runs
// replay exactly. A build without threads (the web) runs each job at once.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace velmora::engine {

class AdWorker {
public:
    AdWorker();
    ~AdWorker();
    AdWorker(const AdWorker&) = delete;
    AdWorker& operator=(const AdWorker&) = delete;

    void post(std::function<void()> job);
    // Returns once every job posted before the call has run (at once when none was posted
    // since the last drain, as on nearly every frame).
    void drain();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    std::atomic<bool> posted_{false};
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace velmora::engine
