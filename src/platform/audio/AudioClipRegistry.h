#pragma once
// The engine's table of named sound clips, kept for the whole run. Sources hold clips by
// shared pointer; a lookup hands out the shared clip itself.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace velmora::engine {

class AudioClipRegistry {
public:
    // Adds `clip` under its name (replacing one of the same name) and returns it.
    std::shared_ptr<const AudioClip> add(AudioClip clip);
    std::shared_ptr<const AudioClip> add(std::shared_ptr<const AudioClip> clip);
    // The clip of that name, or null.
    std::shared_ptr<const AudioClip> find(std::string_view name) const;
    // Adds the synthesised "hit" and "cheer" (made once per process and shared: clips
    // never change).
    void addStandardClips();
    std::vector<std::string> names() const;

private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace velmora::engine
