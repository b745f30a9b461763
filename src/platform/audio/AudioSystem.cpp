/*
 * Turns play requests into backend voices and advances them in game time until they end. play()
 * takes a snapshot of the source into a Voice, tied to it by the voice id. endFrame() compares
 * each snapshot with its source, passes on what changed, moves the clip position and drops voices
 * that have finished or whose source is gone or hidden.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/render/Camera.h"

namespace velmora::engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<SilentAudioBackend>()) {
    clips_.addStandardClips();
    backend_->setMasterVolume(masterVolume_);
    for (const std::string& name : clips_.names()) backend_->prepare(clips_.find(name));
}

AudioSystem::~AudioSystem() {
    for (Voice& v : voices_) backend_->stop(v.id);
}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The voices must stop while the old backend still exists, since their ids mean nothing to the
    // new one.
    for (Voice& v : voices_) stopVoice(v);
    voices_.clear();
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    backend_->setMasterVolume(masterVolume_);
    for (const std::string& name : clips_.names()) backend_->prepare(clips_.find(name));
}

void AudioSystem::setMasterVolume(float volume) {
    masterVolume_ = safeVolume(volume);
    backend_->setMasterVolume(masterVolume_);
}

float AudioSystem::safePitch(float pitch) {
    // Clamp would let NaN through, as every comparison with it is false.
    if (std::isnan(pitch)) return kMinPitch;
    return std::clamp(pitch, kMinPitch, kMaxPitch);
}

float AudioSystem::safeVolume(float volume) {
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

// A pitch of 0 comes back as 0.01 and differs from the set value, which triggers the warning; NaN
// differs from everything, so it warns too. source.pitch itself is left alone.
float AudioSystem::pitchOf(AudioSource& source) {
    const float safe = safePitch(source.pitch);
    if (safe != source.pitch && !source.pitchWarned_) warnPitch(source, safe);
    return safe;
}

void AudioSystem::warnPitch(AudioSource& source, float safe) {
    source.pitchWarned_ = true;
    std::ostringstream line;
    line << "audio source on '" << source.gameObject().name() << "': pitch " << source.pitch
         << " is not playable, using " << safe;
    logWarning(line.str());
}

void AudioSystem::play(AudioSource& source) {
    if (source.isDestroyed()) return;
    const std::string& owner = source.gameObject().name();
    if (!source.gameObject().activeInHierarchy()) {
        logWarning("audio source on hidden object '" + owner + "' cannot play");
        return;
    }
    if (!source.clip) {
        logWarning("audio source on '" + owner + "' has no clip");
        return;
    }
    // A source has at most one voice, so a replay ends the earlier one before its id is
    // overwritten below.
    stop(source);
    Voice v;
    v.owner = source.weak_from_this();
    v.source = &source;
    v.clip = source.clip;
    v.lastTime = source.engine().time().time;
    v.pitch = pitchOf(source);
    v.volume = safeVolume(source.volume);
    v.position = source.position();
    v.loop = source.loop;
    v.id = backend_->play({v.clip, v.pitch, v.volume, v.position, v.loop, v.lastTime});
    source.voice_ = v.id;
    source.playing_ = true;
    voices_.push_back(std::move(v));
}

// Leaves the entry in voices_, so callers can use it while looping and erase afterwards. The owner
// is checked before the raw source pointer is touched, and the id check keeps an old voice from
// clearing the state of a newer one.
void AudioSystem::stopVoice(Voice& v) {
    backend_->stop(v.id);
    if (!v.owner.expired() && v.source->voice_ == v.id) {
        v.source->playing_ = false;
        v.source->voice_ = 0;
    }
}

void AudioSystem::stop(AudioSource& source) {
    if (!source.playing_) return;
    const VoiceId id = source.voice_;
    for (Voice& v : voices_)
        if (v.id == id) stopVoice(v);
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
    source.playing_ = false;
    source.voice_ = 0;
}

void AudioSystem::endFrame(Engine& engine) {
    const double now = engine.time().time;
    for (Voice& v : voices_) {
        if (v.owner.expired() || v.source->isDestroyed() ||
            !v.source->gameObject().activeInHierarchy()) {
            stopVoice(v);
            // Zero marks the entry for removal after the loop, as erasing here would upset the
            // iteration. It is set after stopVoice(), which still needs the real id.
            v.id = 0;
            continue;
        }
        AudioSource& s = *v.source;
        // The backend hears of a value just when it differs from the last one sent.
        if (const float p = pitchOf(s); p != v.pitch) backend_->setPitch(v.id, v.pitch = p);
        if (const float vol = safeVolume(s.volume); vol != v.volume)
            backend_->setVolume(v.id, v.volume = vol);
        if (const Vec3 pos = s.position(); pos != v.position)
            backend_->setPosition(v.id, v.position = pos);
        // Time passed is scaled by pitch: at pitch 2, a 0.016 s frame moves 0.032 s through the
        // clip, so a 0.15 s clip ends after about 0.075 s.
        v.clipSeconds += (now - v.lastTime) * v.pitch;
        v.lastTime = now;
        const double length = v.clip->duration();
        if (v.loop) {
            // Keeps the overshoot when a loop wraps: 2.6 s into a 2.5 s clip becomes 0.1 s. An
            // empty clip is skipped because fmod by zero gives NaN.
            if (length > 0.0) v.clipSeconds = std::fmod(v.clipSeconds, length);
        } else if (v.clipSeconds >= length - 1e-9) {
            stopVoice(v);
            v.id = 0;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return v.id == 0; });
    if (!backend_->placesListener()) return;
    if (Camera* cam = Camera::main(engine.scene()))
        backend_->setListener(cam->transform().position(), cam->transform().rotation());
}

AudioSystem* audioOf(const Engine& engine) { return engine.module<AudioSystem>(); }

}  // namespace velmora::engine
