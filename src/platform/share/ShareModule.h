#pragma once
// The engine's sharing and link services: the share bridge, the address opener, and the
// addresses the game's configuration names (store pages, the share link).
#include <map>
#include <string>

#include "platform/EngineModule.h"
#include "platform/share/ShareBridge.h"
#include "platform/share/UrlOpener.h"

namespace velmora::engine {

class Engine;

class ShareModule : public EngineModule {
public:
    ShareBridge& bridge() { return bridge_; }
    UrlOpener& opener() { return opener_; }
    // Address by name ("rate_us_game", "promoslot1", "share_link"); empty when unknown.
    std::string address(const std::string& name) const;
    void setAddresses(std::map<std::string, std::string> addresses) {
        addresses_ = std::move(addresses);
    }

private:
    ShareBridge bridge_;
    UrlOpener opener_;
    std::map<std::string, std::string> addresses_;
};

ShareModule* shareOf(Engine& engine);

}  // namespace velmora::engine
