/*
 * Fills a share request with `link` as its text and hands it to the platform's share bridge. The
 * action is exposed by name, and both strings are exposed as fields.
 */
#include "services/ShareNetwork.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Operations.h"
#include "platform/share/ShareModule.h"

namespace velmora {

void ShareNetwork::shareText() {
    engine::ShareModule* share = engine::shareOf(gameObject().scene().engine());
    // An engine without a share module makes this a silent no-op.
    if (!share) return;
    using engine::ShareBridge;
    engine::ShareRequest request;
    request.className = ShareBridge::kIntentClass;
    // The action and the extra's key are looked up through the bridge by constant name.
    request.action = ShareBridge::constant(ShareBridge::kIntentClass, "ACTION_SEND");
    request.mimeType = "text/plain";
    request.extras[ShareBridge::constant(ShareBridge::kIntentClass, "EXTRA_TEXT")] = link;
    share->bridge().startActivity(request);
}

void ShareNetwork::exposeOperations(engine::Operations& ops) {
    Behaviour::exposeOperations(ops);
    ops.add("shareText", this, &ShareNetwork::shareText);
}

void ShareNetwork::exposeFields(engine::Fields& fields) {
    fields.add("link", link);
    fields.add("subject", subject);
}

}  // namespace velmora
