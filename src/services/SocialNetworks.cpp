/*
 * Joins a title and an address with a line feed and passes them to the native share class. It
 * works on static state: a bridge pointer set from outside, and the class and instance found
 * through it. The registered reset clears all three, after which ShareURL() does nothing until a
 * bridge is set again.
 */
#include "services/SocialNetworks.h"

#include "platform/Fields.h"

namespace velmora {

std::shared_ptr<engine::ShareBridge::BridgeClass> SocialNetworks::pluginClass;
std::shared_ptr<engine::ShareBridge::BridgeObject> SocialNetworks::jObject;
engine::ShareBridge* SocialNetworks::bridge = nullptr;

void SocialNetworks::ShareURL(const std::string& title, const std::string& url) {
    if (!bridge) return;
    pluginClass = bridge->findClass(engine::ShareBridge::kShareClass);
    if (!pluginClass) return;  // no bridge on this platform: nothing is shared, nothing said
    jObject = bridge->instance(*pluginClass);
    bridge->ShareOnClick(*jObject, title + "\n" + url);
}

void SocialNetworks::registerClassFields() {
    engine::ClassFields::instance().addReset("SocialNetworks", [] {
        pluginClass.reset();
        jObject.reset();
        bridge = nullptr;
    });
}

}  // namespace velmora
