#pragma once
// The analytics service: a dependency check whose answer arrives on a worker thread, a
// collection switch, and events recorded by name.
#include <functional>
#include <string>

namespace velmora::engine {

enum class DependencyStatus { Available, Unavailable };

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // Asks the service to check (and repair) what it needs; `answer` runs later on a worker
    // thread with the status. May throw.
    virtual void checkAndFixDependencies(std::function<void(DependencyStatus)> answer) = 0;
    // Thread-safe: the dependency answer switches collection on from its worker thread.
    virtual void setCollectionEnabled(bool enabled) = 0;
    virtual bool collectionEnabled() const = 0;
    // Records an event with no parameters. May throw when the service fails.
    virtual void logEvent(const std::string& name) = 0;
};

}  // namespace velmora::engine
