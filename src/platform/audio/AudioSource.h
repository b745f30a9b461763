#pragma once
// A sound emitter on a scene object: a clip, volume, pitch and loop flag; play() and
// stop(). It sounds at its object's world position. The audio system (an engine module)
// drives it: a playing ends when the clip's duration divided by the pitch has passed in
// game time (never for a looping source), and a source stops when its object is hidden
// or destroyed. With playOnAwake it starts when it joins a live scene and whenever its
// object is shown again.
//
// Pitch is stored as set: the game hands zero and negative pitches on purpose (a weak
// return's hit sound). The audio system clamps what reaches the device to a small
// positive minimum and logs that once per source; the game is never told.
#include <memory>
#include <string_view>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"

namespace velmora::engine {

class AudioSystem;

class AudioSource final : public Component {
    VELMORA_COMPONENT(AudioSource)
public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<const AudioClip> clip) : clip(std::move(clip)) {}
    // A copy keeps the settings; it is not playing.
    AudioSource(const AudioSource& o);

    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  // 0..1 (clamped when played)
    float pitch = 1.0f;   // playback-rate factor, as the game set it
    bool loop = false;
    bool playOnAwake = false;

    // Takes the clip of that name from the engine's audio system; false (and logged) when
    // there is no such clip or no audio system.
    bool setClip(std::string_view name);
    // Starts the clip from its beginning (again, when already playing). Does nothing, with
    // a log line, on a hidden object or without a clip.
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    // World position of the object.
    Vec3 position() const;

protected:
    void onAttach() override;
    void onActiveChanged(bool activeInHierarchy) override;
    void onDetach() override;

private:
    friend class AudioSystem;
    AudioSystem* system() const;

    bool playing_ = false;
    VoiceId voice_ = 0;
    bool pitchWarned_ = false;
    bool warnedNoSystem_ = false;
};

}  // namespace velmora::engine
