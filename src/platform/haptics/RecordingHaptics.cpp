/*
 * Appends each length as given, repeats included, until `clear` empties the list.
 */
#include "platform/haptics/RecordingHaptics.h"

namespace velmora::engine {

void RecordingHaptics::vibrate(int milliseconds) { calls_.push_back(milliseconds); }

}  // namespace velmora::engine
