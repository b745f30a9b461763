#pragma once
// The second ad network: started under a game identifier, it shows videos from named
// placements and reports to one listener. Its callbacks arrive on the main thread.
#include <string>

#include "platform/ads/AdTypes.h"

namespace velmora::engine {

class SecondaryAdListener {
public:
    virtual ~SecondaryAdListener() = default;
    virtual void onSecondaryAdReady(const std::string& placementId) = 0;
    virtual void onSecondaryAdDidStart(const std::string& placementId) = 0;
    virtual void onSecondaryAdDidError(const std::string& message) = 0;
    virtual void onSecondaryAdDidFinish(const std::string& placementId, ShowResult result) = 0;
};

class SecondaryAdNetwork {
public:
    virtual ~SecondaryAdNetwork() = default;

    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isInitialized() const = 0;
    virtual void addListener(SecondaryAdListener* listener) = 0;
    virtual void removeListener(SecondaryAdListener* listener) = 0;
    // The empty name asks about the default placement.
    virtual bool isReady(const std::string& placementId = {}) const = 0;
    virtual void show(const std::string& placementId = {}) = 0;
};

}  // namespace velmora::engine
