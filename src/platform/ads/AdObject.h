#pragma once
// A placement object of the primary ad network: a banner, an interstitial or the rewarded
// video. The game loads it, shows, hides and disposes of it, and wires handlers to its
// events. Events always reach the handlers on the main thread.
#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdTypes.h"

namespace velmora::engine {

class AdObject {
public:
    virtual ~AdObject() = default;

    virtual AdKind kind() const = 0;
    virtual const std::string& unitId() const = 0;
    // Starts a load with an empty request; loaded or failedToLoad follows.
    virtual void load() = 0;
    virtual bool isLoaded() const = 0;
    // A banner becomes visible; an interstitial or a video opens full screen if loaded.
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool isVisible() const = 0;
    // Banners only: moves the banner.
    virtual void setPosition(AdPosition position) = 0;
    virtual AdPosition position() const = 0;
    virtual AdSize size() const = 0;
    // Releases the object at the network; later calls do nothing.
    virtual void destroy() = 0;
    virtual bool isDestroyed() const = 0;

    // The name its placeholder carries on screen (the game's field holding this object).
    std::string label;

    AdEvent<> loaded;
    AdEvent<const std::string&> failedToLoad;
    AdEvent<> opening;
    AdEvent<> started;                  // rewarded video only
    AdEvent<const AdReward&> rewarded;  // rewarded video only
    AdEvent<> closed;
    AdEvent<> leavingApplication;
};

}  // namespace velmora::engine
