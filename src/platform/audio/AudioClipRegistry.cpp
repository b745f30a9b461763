/*
 * Files clips in a map under their own names and shares ownership with callers, so replacing a
 * name leaves earlier holders with the clip they already have.
 */
#include "platform/audio/AudioClipRegistry.h"

#include "platform/audio/AudioSynth.h"

namespace velmora::engine {

std::shared_ptr<const AudioClip> AudioClipRegistry::add(AudioClip clip) {
    return add(std::make_shared<const AudioClip>(std::move(clip)));
}

std::shared_ptr<const AudioClip> AudioClipRegistry::add(std::shared_ptr<const AudioClip> clip) {
    // A null clip has no name to be filed under.
    if (!clip) return nullptr;
    clips_[clip->name()] = clip;
    return clip;
}

std::shared_ptr<const AudioClip> AudioClipRegistry::find(std::string_view name) const {
    const auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

// Both clips are deferred, so this makes no samples; once one registry's clip is synthesised, the
// others find it ready.
void AudioClipRegistry::addStandardClips() {
    // Every engine (tests make many) shares one synthesis.
    static const auto hit = std::make_shared<const AudioClip>(AudioSynth::hit());
    static const auto cheer = std::make_shared<const AudioClip>(AudioSynth::cheer());
    add(hit);
    add(cheer);
}

std::vector<std::string> AudioClipRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, c] : clips_) out.push_back(name);
    return out;
}

}  // namespace velmora::engine
