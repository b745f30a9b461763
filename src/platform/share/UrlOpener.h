#pragma once
// Opens web and store addresses with the system. Only http:// and https:// addresses are
// ever opened; anything else (javascript:, file:, a bare word) is refused with a log line.
// The desktop opens through `xdg-open` started with posix_spawn and an argument vector (no
// shell, so no text of the address is ever read as a command); the web through
// window.open with noopener; the headless runner records the address only. Every address
// asked for is kept in order, with whether it was opened.
#include <string>
#include <vector>

namespace velmora::engine {

class UrlOpener {
public:
    enum class Mode { Record, Spawn, Browser };
    struct Request {
        std::string address;
        bool opened = false;
    };

    explicit UrlOpener(Mode mode = Mode::Record) : mode_(mode) {}
    void setMode(Mode mode) { mode_ = mode; }

    // True when the address was handed to the system (or recorded as handed).
    bool open(const std::string& address);
    // http or https with something after the scheme, and no control characters.
    static bool allowed(const std::string& address);

    const std::vector<Request>& requests() const { return requests_; }

private:
    bool spawn(const std::string& address);
    bool browser(const std::string& address);

    Mode mode_ = Mode::Record;
    std::vector<Request> requests_;
};

}  // namespace velmora::engine
