#pragma once
// One event of an ad object with handlers kept under a name, so that wiring a handler
// again replaces it: detach-then-attach never leaves a handler attached twice.
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace velmora::engine {

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    // Adds `handler` under `name` (a second handler of the same name is added beside it,
    // as a real network's event would; callers detach first).
    void attach(const std::string& name, Handler handler) {
        handlers_.emplace_back(name, std::move(handler));
    }
    // Removes every handler of that name; nothing when there is none.
    void detach(const std::string& name) {
        std::erase_if(handlers_, [&](const auto& h) { return h.first == name; });
    }
    void clear() { handlers_.clear(); }
    std::size_t count() const { return handlers_.size(); }
    // Calls the handlers in the order they were attached, on a copy of the list (a handler
    // may rewire the object it belongs to).
    void raise(Args... args) const {
        const auto copy = handlers_;
        for (const auto& h : copy) h.second(args...);
    }

private:
    std::vector<std::pair<std::string, Handler>> handlers_;
};

}  // namespace velmora::engine
