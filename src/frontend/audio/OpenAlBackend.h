#pragma once
// The audio system's sound device through OpenAL (openal-soft on the desktop, Emscripten's
// built-in OpenAL on the web): one OpenAL source per voice, one buffer per clip (16-bit
// mono, made the first time the clip plays), the master volume as the listener's gain,
// the listener at the main camera. Positions are mirrored along z on the way in, because
// OpenAL looks down -z while our cameras look down +z with +x on the right.
//
// Following the model's clock: the audio system counts a playing's length in game time,
// so while the time scale is 0 a sound never ends in the model. The front end therefore
// calls followTimeScale() every frame: at 0 the voices that were playing are paused, and
// they resume when the game does; a voice the model stops is stopped at once. Sounds
// started while the game is paused (a menu's click) play through at once. A voice the
// device finishes first simply goes quiet; the model's later stop for it is ignored.
#include <AL/alc.h>  // Required for: ALCdevice, ALCcontext

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace velmora::frontend {

class OpenAlBackend : public engine::AudioBackend {
public:
    // Distances (metres) at which sounds start to fade, and how fast they fade.
    static constexpr float kReferenceDistance = 5.0f;
    static constexpr float kRolloff = 0.5f;

    // Opens the default sound device; null when there is none. The caller logs that.
    static std::unique_ptr<OpenAlBackend> open();
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    engine::VoiceId play(const engine::VoiceRequest& request) override;
    void stop(engine::VoiceId voice) override;
    void setPitch(engine::VoiceId voice, float pitch) override;
    void setVolume(engine::VoiceId voice, float volume) override;
    void setPosition(engine::VoiceId voice, engine::Vec3 position) override;
    void setMasterVolume(float volume) override;
    bool placesListener() const override { return true; }
    void setListener(engine::Vec3 position, engine::Quat rotation) override;
    void prepare(const std::shared_ptr<const engine::AudioClip>& clip) override;

    // Once per frame: pauses the playing voices when `timeScale` is 0, resumes them when
    // it is not; frees the sources the device has finished.
    void followTimeScale(float timeScale);

    // The voices the device still holds, and how many of them are paused.
    std::size_t voiceCount() const { return voices_.size(); }
    std::size_t pausedCount() const;
    const char* deviceName() const;

private:
    OpenAlBackend(ALCdevice* device, ALCcontext* context);
    unsigned bufferFor(const std::shared_ptr<const engine::AudioClip>& clip);

    struct Voice {
        unsigned source = 0;
        bool pausedByGame = false;
    };
    struct Buffer {
        std::weak_ptr<const engine::AudioClip> clip;
        unsigned id = 0;
    };
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::map<engine::VoiceId, Voice> voices_;
    std::map<const engine::AudioClip*, Buffer> buffers_;
    engine::VoiceId next_ = 1;
    bool paused_ = false;
};

}  // namespace velmora::frontend
