#pragma once
// The instant replay's track of the rally: once per frame of play it notes where the
// shuttle and both strikers are, how they are turned and which animation parameters the
// strikers' models hold. It only reads the scene, so a match plays the same with it or
// without it.
//
// A track starts at the serve (the rally gate open and the shuttle set free) and runs on
// for a short tail after the landing, so the replay shows the shuttle come down; it then
// becomes the last rally's track and stays so until the next rally has been played to its
// end. A track holds at most kMaxFrames samples: a longer rally keeps its latest ones.
#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace velmora::engine {
class Animator;
}

namespace velmora {

class RallyRecorder : public engine::Behaviour {
    VELMORA_COMPONENT(RallyRecorder)
public:
    // 30 s of play at 60 frames a second; a real rally is far shorter.
    static constexpr std::size_t kMaxFrames = 1800;
    // Game seconds recorded after the landing, ending before the serve hand-over moves
    // the shuttle back to a serve spot (1 s).
    static constexpr float kTailSeconds = 0.8f;

    struct Pose {
        engine::Vec3 position{};
        engine::Quat rotation = engine::Quat::identity();
    };
    struct Sample {
        double time = 0.0;  // game seconds
        Pose shuttle;       // the feathers' turn: they point along the flight
        Pose player;
        Pose opponent;
        // The models' animation parameters, bit k for parameter k of their machine.
        std::uint32_t playerAnimation = 0;
        std::uint32_t opponentAnimation = 0;
    };
    using Track = std::deque<Sample>;

    // What is watched (scene).
    engine::Ref<engine::GameObject> ball;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> opponent;

    // Samples in the last rally's track, and whether a rally is being recorded now.
    int recordedFrames = 0;
    bool recording = false;

    const Track& lastRally() const { return last_; }
    bool hasRally() const { return !last_.empty(); }
    // Counts finished rallies, so a watcher can tell a new one from the one it showed.
    int rallyCount() const { return rallies_; }

    // The rally has been scored and its track is running its tail.
    bool inTail() const { return recording && tail_; }
    // One sample onto the track being recorded; a full track drops its oldest.
    void append(const Sample& sample);
    // The scene as it stands now.
    Sample sampleScene() const;
    // The track being recorded becomes the last rally's (an empty one changes nothing).
    void finishRally();

    void lateUpdate() override;
    // Nobody can ask for a replay of a game nobody watches (the headless autoplay).
    bool onlyForEyes() const override { return true; }
    void exposeFields(engine::Fields& fields) override;

private:
    // A striker's model and the parameter bits it held when last read: the bits are worked
    // out again only when the animator was written to or the scene's make-up changed.
    struct AnimationWatch {
        const engine::GameObject* striker = nullptr;
        const engine::Animator* animator = nullptr;
        std::uint64_t sceneStamp = 0;
        std::uint64_t writeStamp = 0;
        std::uint32_t bits = 0;
        bool read = false;
    };
    std::uint32_t parameterBits(const engine::GameObject& striker, AnimationWatch& watch) const;

    bool gateOpen() const;
    bool shuttleInPlay() const;

    Track current_;
    Track last_;
    int rallies_ = 0;
    float tailLeft_ = 0.0f;
    bool tail_ = false;
    mutable AnimationWatch playerWatch_;
    mutable AnimationWatch opponentWatch_;
};

}  // namespace velmora
