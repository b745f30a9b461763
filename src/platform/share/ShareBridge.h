#pragma once
// The application's native side as the game reaches it for sharing: bridge classes found by
// name, with a class method `instance` and an instance method `ShareOnClick(text)`, and the
// system's plain-text share request (an intent: class, action, MIME type, extras) started
// by the foreground activity. Ours record what they are asked, in order; a front end may
// deliver them (the clipboard, the browser's share sheet).
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace velmora::engine {

// A share request built field by field.
struct ShareRequest {
    std::string className;
    std::string action;
    std::string mimeType;
    std::map<std::string, std::string> extras;
};

class ShareBridge {
public:
    static constexpr const char* kShareClass = "com.myplugin.test.ShareClass";
    static constexpr const char* kIntentClass = "android.content.Intent";

    // A bridge object: what `instance` returns.
    struct BridgeObject {
        std::string className;
    };
    // A bridge class found by name; null for an unknown one.
    struct BridgeClass {
        std::string name;
    };

    std::shared_ptr<BridgeClass> findClass(const std::string& name) const;
    std::shared_ptr<BridgeObject> instance(const BridgeClass& cls);
    void ShareOnClick(const BridgeObject& object, const std::string& text);
    // A system class constant ("ACTION_SEND", "EXTRA_TEXT"); empty for an unknown one.
    static std::string constant(const std::string& className, const std::string& name);
    // The foreground activity starts `request` directly (no chooser).
    void startActivity(const ShareRequest& request);

    const std::vector<std::string>& sharedTexts() const { return sharedTexts_; }
    const std::vector<ShareRequest>& startedRequests() const { return started_; }

private:
    std::vector<std::string> sharedTexts_;
    std::vector<ShareRequest> started_;
};

}  // namespace velmora::engine
