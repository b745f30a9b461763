/*
 * Looks up configured addresses by name, giving an empty string for unknown ones, and fetches the
 * module from an engine.
 */
#include "platform/share/ShareModule.h"

#include "platform/Engine.h"

namespace velmora::engine {

std::string ShareModule::address(const std::string& name) const {
    const auto it = addresses_.find(name);
    return it == addresses_.end() ? std::string() : it->second;
}

ShareModule* shareOf(Engine& engine) { return engine.module<ShareModule>(); }

}  // namespace velmora::engine
