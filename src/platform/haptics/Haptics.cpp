/*
 * Looks the module up by type on each call, caching nothing.
 */
#include "platform/haptics/Haptics.h"

#include "platform/Engine.h"

namespace velmora::engine {

Haptics* hapticsOf(const Engine& engine) { return engine.module<Haptics>(); }

}  // namespace velmora::engine
