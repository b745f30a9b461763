/*
 * Stands in for a sound device by recording requests and tracking which voices are active, without
 * ever ending one itself.
 */
#include "platform/audio/SilentAudioBackend.h"

namespace velmora::engine {

VoiceId SilentAudioBackend::play(const VoiceRequest& request) {
    const VoiceId id = next_++;
    // At 2048 records the oldest 1024 go, leaving 1025 after the push; dropping them in batches
    // makes the shifting of the vector rare.
    if (plays_.size() >= 2 * kRecordWindow)
        plays_.erase(plays_.begin(), plays_.begin() + static_cast<std::ptrdiff_t>(kRecordWindow));
    plays_.push_back({id, request.clip ? request.clip->name() : std::string(), request.pitch,
                      request.volume, masterVolume_, request.position, request.loop, request.time});
    active_[id] = {request.pitch, request.volume, request.position};
    return id;
}

void SilentAudioBackend::stop(VoiceId voice) {
    // Counts just voices that were active, so a repeated stop adds nothing.
    if (active_.erase(voice) > 0) ++stops_;
}

void SilentAudioBackend::setPitch(VoiceId voice, float pitch) {
    // Uses find because operator[] would bring a stopped voice back as active.
    if (auto it = active_.find(voice); it != active_.end()) it->second.pitch = pitch;
}

void SilentAudioBackend::setVolume(VoiceId voice, float volume) {
    if (auto it = active_.find(voice); it != active_.end()) it->second.volume = volume;
}

void SilentAudioBackend::setPosition(VoiceId voice, Vec3 position) {
    if (auto it = active_.find(voice); it != active_.end()) it->second.position = position;
}

}  // namespace velmora::engine
