/*
 * Records events in memory and, while collection is on, as lines in a file, and answers the
 * dependency check from the settings. The analytics setting is read again on each call, and
 * "error" makes a call throw before it records or schedules anything.
 */
#include "platform/ads/LocalAnalytics.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/Log.h"
#include "platform/ads/LocalAdBackend.h"

namespace velmora::engine {

namespace {

std::string jsonEscaped(const std::string& text) {
    std::ostringstream out;
    for (const char c : text) {
        // A signed char from 0x80 up would be negative, pass the control character test and index
        // outside the digit string. As unsigned, such bytes are copied unchanged, which keeps
        // UTF-8 text whole.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            out << '\\' << c;
        else if (u < 0x20)
            out << "\\u00"
                << "0123456789abcdef"[u >> 4] << "0123456789abcdef"[u & 15];
        else
            out << c;
    }
    return out.str();
}

}  // namespace

void LocalAnalytics::throwIfBroken(const char* what) const {
    if (backend_->config().analytics == "error")
        throw std::runtime_error(std::string("analytics service failed: ") + what);
}

void LocalAnalytics::checkAndFixDependencies(std::function<void(DependencyStatus)> answer) {
    throwIfBroken("dependency check");
    const DependencyStatus status = backend_->config().analytics == "available"
                                        ? DependencyStatus::Available
                                        : DependencyStatus::Unavailable;
    // The answer comes from the network thread, after the latency like any network answer.
    LocalAdBackend* backend = backend_;
    // Takes two hops: answerLater runs the outer function on the main thread once the latency is
    // over, and that one passes the answer to the network thread. The status was fixed at the
    // call, so a later change of settings does not alter it.
    backend_->answerLater([backend, status, answer = std::move(answer)] {
        backend->onNetworkThread([status, answer] {
            if (answer) answer(status);
        });
    });
}

void LocalAnalytics::logEvent(const std::string& name) {
    throwIfBroken("log event");
    // Kept before the collection check, so an event logged while collection is off still uses up a
    // number: if the first is not written, the file starts at seq 2.
    events_.push_back(name);
    if (!collectionEnabled() || eventsFile_.empty()) return;
    std::ofstream out(eventsFile_, std::ios::app);
    if (!out) {
        logWarning("analytics: cannot append to " + eventsFile_);
        return;
    }
    out << "{\"seq\":" << events_.size() << ",\"time\":" << backend_->now() << ",\"event\":\""
        << jsonEscaped(name) << "\"}\n";
}

}  // namespace velmora::engine
