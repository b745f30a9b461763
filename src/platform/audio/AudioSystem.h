#pragma once
// The engine's audio: owns the backend (silent until a front end plugs in a device), the
// clip table (with the synthesised "hit" and "cheer" from the start) and the master
// volume, and drives every playing source. Once per frame, after the late hooks, each
// voice follows its source's pitch, volume and position, advances by the frame's game
// time times its pitch, and ends when it reaches the end of its clip; the listener
// follows the main camera.
//
// Pitch safety: the game may set a pitch of zero, below zero or not a number. Whatever
// reaches the backend is clamped to [kMinPitch, kMaxPitch] (not-a-number reads as
// kMinPitch), and the first clamp of each source is logged as a warning. A clamped
// playing therefore lasts long (duration / kMinPitch) but never faults.
#include <memory>
#include <vector>

#include "platform/EngineModule.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClipRegistry.h"

namespace velmora::engine {

class AudioSource;
class Component;

class AudioSystem : public EngineModule {
public:
    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 10.0f;

    // Null plays through a SilentAudioBackend.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioBackend& backend() { return *backend_; }
    // Swaps the device (a front end does this before anything plays). Voices still
    // playing on the old one stop; the master volume carries over. Null: silent.
    void setBackend(std::unique_ptr<AudioBackend> backend);

    AudioClipRegistry& clips() { return clips_; }
    const AudioClipRegistry& clips() const { return clips_; }

    // The listener's volume, 0..1 (0 is the sound setting "off"); clamped, NaN reads 0.
    float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float volume);

    // Used by AudioSource.
    void play(AudioSource& source);
    void stop(AudioSource& source);

    void endFrame(Engine& engine) override;

    std::size_t playingCount() const { return voices_.size(); }
    // What reaches the backend for a game-set value.
    static float safePitch(float pitch);
    static float safeVolume(float volume);

private:
    struct Voice {
        std::weak_ptr<Component> owner;
        AudioSource* source = nullptr;
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        double clipSeconds = 0.0;  // position in the clip, seconds at pitch 1
        double lastTime = 0.0;     // game time of the last advance
        float pitch = 1.0f;
        float volume = 1.0f;
        Vec3 position{};
        bool loop = false;
    };
    float pitchOf(AudioSource& source);
    // Once per source (out of the way of every frame's pitch check).
    [[gnu::noinline]] static void warnPitch(AudioSource& source, float safe);
    void stopVoice(Voice& v);

    std::unique_ptr<AudioBackend> backend_;
    AudioClipRegistry clips_;
    float masterVolume_ = 1.0f;
    std::vector<Voice> voices_;
};

// The audio system of `engine`, or null when it has none.
AudioSystem* audioOf(const Engine& engine);

}  // namespace velmora::engine
