#pragma once
// Sharing through the application's native share bridge: ShareURL offers `title`, a line
// feed and `url` through the bridge class "com.myplugin.test.ShareClass". The bridge class
// and its instance are class-wide and replaced at every share; nothing is returned.
#include <memory>
#include <string>

#include "platform/share/ShareBridge.h"

namespace velmora {

class SocialNetworks {
public:
    // The sentence the main menu's SHARE button offers with the store link (one space at
    // its end, then the line feed).
    static constexpr const char* kShareTitle =
        "Velmora Court Legends 3d is the best game and here is the link. ";

    static std::shared_ptr<engine::ShareBridge::BridgeClass> pluginClass;
    static std::shared_ptr<engine::ShareBridge::BridgeObject> jObject;
    // The application's native side (set when the game is installed; null: no sharing).
    static engine::ShareBridge* bridge;

    static void ShareURL(const std::string& title, const std::string& url);
    static void registerClassFields();
};

}  // namespace velmora
