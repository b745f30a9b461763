/*
 * Stands in for the native sharing side by recording requests in memory. One path runs from
 * findClass through instance to ShareOnClick, which keeps the text; the other fills a
 * ShareRequest, with names from constant, and hands it to startActivity.
 */
#include "platform/share/ShareBridge.h"

#include "platform/Log.h"

namespace velmora::engine {

std::shared_ptr<ShareBridge::BridgeClass> ShareBridge::findClass(const std::string& name) const {
    // kShareClass is the one name that resolves; each successful call makes a new object, so
    // compare names, not pointers.
    if (name != kShareClass) return nullptr;
    return std::make_shared<BridgeClass>(BridgeClass{name});
}

std::shared_ptr<ShareBridge::BridgeObject> ShareBridge::instance(const BridgeClass& cls) {
    return std::make_shared<BridgeObject>(BridgeObject{cls.name});
}

void ShareBridge::ShareOnClick(const BridgeObject& /*object*/, const std::string& text) {
    sharedTexts_.push_back(text);
    logInfo("share: offered " + std::to_string(text.size()) + " characters for sharing");
}

std::string ShareBridge::constant(const std::string& className, const std::string& name) {
    // Class and constant name must both match, otherwise the result is an empty string.
    if (className != kIntentClass) return {};
    if (name == "ACTION_SEND") return "android.intent.action.SEND";
    if (name == "EXTRA_TEXT") return "android.intent.extra.TEXT";
    return {};
}

void ShareBridge::startActivity(const ShareRequest& request) {
    started_.push_back(request);
    logInfo("share: a " + request.mimeType + " share request started");
}

}  // namespace velmora::engine
