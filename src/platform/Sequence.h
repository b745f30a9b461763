#pragma once
// Timed sequences as C++20 coroutines, so a rule reads like its list of steps:
//
//     Sequence FoulDetector::delayAdd() {
//         co_await seconds(1.0f);
//         Player::hit_value = 1;
//     }
//
// A sequence runs at once up to its first wait when started (Behaviour::startSequence);
// the engine resumes it between frames, after the per-frame hooks. `seconds` waits game
// time (it waits forever while the time scale is 0) and always at least until the next
// frame; `realSeconds` waits unscaled time; `nextFrame` resumes in the next frame.
#include <coroutine>
#include <exception>
#include <utility>

namespace velmora::engine {

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;
};

class Sequence {
public:
    struct promise_type {
        WaitRequest wait;
        std::exception_ptr error;
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Sequence() = default;
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    // The wait the sequence is suspended on.
    WaitRequest pendingWait() const { return handle_ ? handle_.promise().wait : WaitRequest{}; }
    // Continues to the next wait or the end; rethrows an exception the sequence raised.
    void resume() {
        if (done()) return;
        handle_.promise().wait = {};
        handle_.resume();
        rethrowIfFailed();
    }
    void rethrowIfFailed() {
        if (handle_ && handle_.promise().error) {
            auto e = std::exchange(handle_.promise().error, nullptr);
            std::rethrow_exception(e);
        }
    }

private:
    explicit Sequence(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const noexcept {
        h.promise().wait = request;
    }
    void await_resume() const noexcept {}
};

// Waits `s` game seconds (scaled time).
inline WaitAwaiter seconds(double s) { return {{WaitKind::GameSeconds, s}}; }
// Waits `s` real seconds (unscaled time).
inline WaitAwaiter realSeconds(double s) { return {{WaitKind::RealSeconds, s}}; }
// Resumes in the next frame.
inline WaitAwaiter nextFrame() { return {{WaitKind::NextFrame, 0.0}}; }

}  // namespace velmora::engine
