// Analytics: the start-up dependency check and LogEvent.
#include <exception>
#include <string>

#include "platform/Log.h"
#include "platform/ads/AnalyticsService.h"
#include "services/AdsManagerCode.h"

namespace velmora {

void AdsManagerCode::AnalyticsInitilization() {
    engine::AnalyticsService* service = analytics();
    if (!service) return;
    // The answer comes on a worker thread: it only looks at the status and switches
    // collection on (the local service is its own default instance), touching nothing else.
    service->checkAndFixDependencies([service](engine::DependencyStatus status) {
        if (status == engine::DependencyStatus::Available) service->setCollectionEnabled(true);
    });
}

void AdsManagerCode::LogEvent(const std::string& name) {
    lastEvent = name;
    ++LogEvent_calls;
    engine::logInfo("ads: LogEvent " + name);
    if (Instance) Instance->logEvent(name);
}

void AdsManagerCode::logEvent(const std::string& name) {
    engine::AnalyticsService* service = analytics();
    if (!service) return;
    try {
        service->logEvent(name);
    } catch (const std::exception& e) {
        engine::logInfo(e.what());
    } catch (...) {
        engine::logInfo("analytics: an unknown error while logging " + name);
    }
}

}  // namespace velmora
