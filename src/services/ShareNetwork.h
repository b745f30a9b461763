#pragma once
// A scene component that shares `link` as plain text through the system's share request,
// built field by field (class, action, MIME type, the text extra) and started directly by
// the foreground activity, without a chooser. `subject` is kept for the scene; nothing
// reads it.
#include <string>

#include "platform/Behaviour.h"

namespace velmora {

class ShareNetwork : public engine::Behaviour {
    VELMORA_COMPONENT(ShareNetwork)
public:
    std::string link;
    std::string subject;

    void shareText();
    void exposeOperations(engine::Operations& ops) override;
    void exposeFields(engine::Fields& fields) override;
};

}  // namespace velmora
