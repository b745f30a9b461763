/*
 * Passes play and stop requests to the audio system, which owns the voice and writes playing_ and
 * voice_ back into the source. The component hooks for attaching, showing, hiding and detaching
 * end in the same two calls.
 */
#include "platform/audio/AudioSource.h"

#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"

namespace velmora::engine {

// playing_ and voice_ are left at their defaults because the voice belongs to the original: a copy
// holding its id could stop it.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip(o.clip),
      volume(o.volume),
      pitch(o.pitch),
      loop(o.loop),
      playOnAwake(o.playOnAwake) {}

AudioSystem* AudioSource::system() const { return hasOwner() ? audioOf(engine()) : nullptr; }

bool AudioSource::setClip(std::string_view name) {
    AudioSystem* sys = system();
    auto found = sys ? sys->clips().find(name) : nullptr;
    if (!found) {
        logWarning("no audio clip named '" + std::string(name) + "'");
        return false;
    }
    // A voice already playing holds its own clip, so the change is heard from the next play().
    clip = std::move(found);
    return true;
}

void AudioSource::play() {
    AudioSystem* sys = system();
    if (!sys) {
        if (!warnedNoSystem_) logWarning("audio source without an audio system: nothing plays");
        warnedNoSystem_ = true;
        return;
    }
    sys->play(*this);
}

void AudioSource::stop() {
    if (!playing_) return;
    if (AudioSystem* sys = system()) sys->stop(*this);
    // Covers the case where no audio system was found to clear the flag.
    playing_ = false;
}

Vec3 AudioSource::position() const { return hasOwner() ? transform().position() : Vec3{}; }

void AudioSource::onAttach() {
    if (playOnAwake && gameObject().activeInHierarchy()) play();
}

void AudioSource::onActiveChanged(bool activeInHierarchy) {
    if (!activeInHierarchy)
        stop();
    else if (playOnAwake)
        play();
}

void AudioSource::onDetach() { stop(); }

}  // namespace velmora::engine
