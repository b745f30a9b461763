/*
 * Plays the engine's voices through OpenAL, keeping a map from voice id to source and a cache from
 * clip to sample buffer. play() fills both; the setters and stop() look the id up and quietly do
 * nothing when it is gone, which is normal because followTimeScale() frees finished sources on its
 * own. The al calls act on the context open() made current, so that has to stay current for the
 * object's life.
 */
#include "frontend/audio/OpenAlBackend.h"

#include <AL/al.h>  // Required for: sources, buffers, the listener

namespace velmora::frontend {

namespace {

void mirrored(ALuint source, ALenum what, engine::Vec3 p) {
    alSource3f(source, what, p.x, p.y, -p.z);
}

}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    // Either step can fail, and what was already opened is undone in reverse order.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    // With this model and the class constants, gain is full up to 5 m and falls to 5 / (5 + 0.5 *
    // 10) = 0.5 at 15 m.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context));
}

OpenAlBackend::OpenAlBackend(ALCdevice* device, ALCcontext* context)
    : device_(device), context_(context) {}

OpenAlBackend::~OpenAlBackend() {
    // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
    // source. The context is then released before it is destroyed.
    for (auto& [id, v] : voices_) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
    }
    for (auto& [key, b] : buffers_) alDeleteBuffers(1, &b.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

const char* OpenAlBackend::deviceName() const {
    return alcGetString(device_, ALC_DEVICE_SPECIFIER);
}

unsigned OpenAlBackend::bufferFor(const std::shared_ptr<const engine::AudioClip>& clip) {
    Buffer& b = buffers_[clip.get()];
    // The key is a bare address, which a later clip can reuse. An expired weak_ptr locks to null
    // and so fails the comparison; being weak, it also keeps no clip alive.
    if (b.id && b.clip.lock() == clip) return b.id;
    if (b.id) alDeleteBuffers(1, &b.id);  // a new clip at a freed address
    const std::vector<std::int16_t> samples = clip->toInt16();
    alGenBuffers(1, &b.id);
    alBufferData(b.id, AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), clip->sampleRate());
    b.clip = clip;
    return b.id;
}

void OpenAlBackend::prepare(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (clip && clip->sampleCount() > 0) bufferFor(clip);
}

engine::VoiceId OpenAlBackend::play(const engine::VoiceRequest& r) {
    // The id is used up even when nothing will sound, so the caller still gets a distinct one, and
    // later calls with it find no voice.
    const engine::VoiceId id = next_++;
    if (!r.clip || r.clip->sampleCount() == 0) return id;
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return id;  // out of sources: this one stays silent
    alSourcei(source, AL_BUFFER, static_cast<ALint>(bufferFor(r.clip)));
    alSourcef(source, AL_PITCH, r.pitch);
    alSourcef(source, AL_GAIN, r.volume);
    alSourcef(source, AL_REFERENCE_DISTANCE, kReferenceDistance);
    alSourcef(source, AL_ROLLOFF_FACTOR, kRolloff);
    alSourcei(source, AL_LOOPING, r.loop ? AL_TRUE : AL_FALSE);
    mirrored(source, AL_POSITION, r.position);
    alSourcePlay(source);
    voices_[id] = Voice{source, false};
    return id;
}

void OpenAlBackend::stop(engine::VoiceId voice) {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    alSourceStop(it->second.source);
    alDeleteSources(1, &it->second.source);
    voices_.erase(it);
}

void OpenAlBackend::setPitch(engine::VoiceId voice, float pitch) {
    if (const auto it = voices_.find(voice); it != voices_.end())
        alSourcef(it->second.source, AL_PITCH, pitch);
}

void OpenAlBackend::setVolume(engine::VoiceId voice, float volume) {
    if (const auto it = voices_.find(voice); it != voices_.end())
        alSourcef(it->second.source, AL_GAIN, volume);
}

void OpenAlBackend::setPosition(engine::VoiceId voice, engine::Vec3 position) {
    if (const auto it = voices_.find(voice); it != voices_.end())
        mirrored(it->second.source, AL_POSITION, position);
}

void OpenAlBackend::setMasterVolume(float volume) { alListenerf(AL_GAIN, volume); }

void OpenAlBackend::setListener(engine::Vec3 position, engine::Quat rotation) {
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    const engine::Vec3 at = rotation.rotate(engine::Vec3::forward());
    const engine::Vec3 up = rotation.rotate(engine::Vec3::up());
    // OpenAL takes the forward vector and then the up vector in one array, both mirrored like the
    // positions.
    const ALfloat orientation[6] = {at.x, at.y, -at.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlBackend::followTimeScale(float timeScale) {
    const bool pause = timeScale == 0.0f;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        // Only the frame in which the pause begins pauses voices; paused_ still holds the previous
        // frame's state here. A sound started later in the pause is therefore left playing.
        if (pause && !paused_ && state == AL_PLAYING) {
            alSourcePause(v.source);
            v.pausedByGame = true;
        } else if (!pause && v.pausedByGame) {
            alSourcePlay(v.source);
            v.pausedByGame = false;
        } else if (state == AL_STOPPED && !v.pausedByGame) {
            // The device got to the end first: free the source, the model's stop finds nothing.
            alDeleteSources(1, &v.source);
            // erase() returns the next voice, so the increment below must be skipped.
            it = voices_.erase(it);
            continue;
        }
        ++it;
    }
    paused_ = pause;
}

std::size_t OpenAlBackend::pausedCount() const {
    std::size_t n = 0;
    for (const auto& [id, v] : voices_) n += v.pausedByGame ? 1 : 0;
    return n;
}

}  // namespace velmora::frontend
