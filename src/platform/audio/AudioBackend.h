#pragma once
// What the audio system asks of a sound device: start a voice (one playing of a clip),
// change its pitch, volume and position while it plays, stop it, and set the master
// volume and the listener. The headless build uses SilentAudioBackend; the desktop and
// web front ends plug in an OpenAL one.
//
// Values reaching a backend are already safe: pitch in [AudioSystem::kMinPitch,
// AudioSystem::kMaxPitch], volumes in 0..1, finite positions. A backend never reports
// when a voice ends: the audio system keeps that time itself, in game time.
#include <cstdint>
#include <memory>

#include "platform/Math.h"
#include "platform/audio/AudioClip.h"

namespace velmora::engine {

using VoiceId = std::uint64_t;

struct VoiceRequest {
    std::shared_ptr<const AudioClip> clip;  // never null
    float pitch = 1.0f;                     // playback-rate factor
    float volume = 1.0f;                    // 0..1, before the master volume
    Vec3 position{};                        // world metres
    bool loop = false;
    double time = 0.0;  // game seconds when asked, for records and logs
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts a voice; the id names it in later calls (ids are never reused).
    virtual VoiceId play(const VoiceRequest& request) = 0;
    // Stops a voice; an unknown or finished id is ignored.
    virtual void stop(VoiceId voice) = 0;
    virtual void setPitch(VoiceId voice, float pitch) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual void setPosition(VoiceId voice, Vec3 position) = 0;
    // Scales every voice; 0 silences the game.
    virtual void setMasterVolume(float volume) = 0;
    // Where the listener (the main camera) stands and faces. Only a backend that says it
    // places sounds around a listener is told: finding the camera each frame costs, and
    // silence has no use for it.
    virtual bool placesListener() const { return false; }
    virtual void setListener(Vec3 /*position*/, Quat /*rotation*/) {}
    // A clip that may be played later: a device backend makes it ready now (the samples,
    // its buffer), so the first play does not stall a frame. Silence needs nothing.
    virtual void prepare(const std::shared_ptr<const AudioClip>& /*clip*/) {}
};

}  // namespace velmora::engine
