#pragma once
// The analytics service kept on this machine. Every event logged is kept in order (the
// headless runner's dump shows them); while collection is on, each is also appended as one
// JSON line {"seq":N,"time":SECONDS,"event":NAME} to the events file, when one is set.
// The dependency check answers on the network thread with the configured status; with
// analytics=error every call throws, as a broken service would.
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "platform/ads/AnalyticsService.h"

namespace velmora::engine {

class LocalAdBackend;

class LocalAnalytics : public AnalyticsService {
public:
    explicit LocalAnalytics(LocalAdBackend& backend) : backend_(&backend) {}

    void checkAndFixDependencies(std::function<void(DependencyStatus)> answer) override;
    void setCollectionEnabled(bool enabled) override { collection_.store(enabled); }
    bool collectionEnabled() const override { return collection_.load(); }
    void logEvent(const std::string& name) override;

    const std::vector<std::string>& events() const { return events_; }
    // The JSON-lines file events are appended to while collection is on; empty: none.
    void setEventsFile(std::string path) { eventsFile_ = std::move(path); }
    const std::string& eventsFile() const { return eventsFile_; }

private:
    void throwIfBroken(const char* what) const;

    LocalAdBackend* backend_ = nullptr;
    std::atomic<bool> collection_{false};
    std::vector<std::string> events_;
    std::string eventsFile_;
};

}  // namespace velmora::engine
