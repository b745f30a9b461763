// The audio system on the silent backend: what reaches the device (pitch clamped and
// logged once, volumes), the master volume, when a playing ends in game time, and
// stopping with a hidden or destroyed object.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/render/Camera.h"

namespace velmora::engine {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class AudioTest : public ::testing::Test {
protected:
    // Frames of 1/64 s so game times are exact.
    static constexpr float kFrame = 1.0f / 64.0f;

    AudioTest() : scoped(sink), audio(engine.addModule<AudioSystem>()) {
        backend = dynamic_cast<SilentAudioBackend*>(&audio.backend());
        object = &engine.scene().createObject("GameManager");
        object->transform().setPosition({1, 2, 3});
        source = &object->addComponent<AudioSource>(audio.clips().find("hit"));
    }

    // Runs frames until the source stops (or `limit` seconds); returns the seconds taken.
    double secondsUntilSilent(double limit) {
        const double start = engine.time().time;
        while (source->isPlaying() && engine.time().time - start < limit) engine.advance(kFrame);
        return engine.time().time - start;
    }

    int warningsAbout(std::string_view needle) const {
        int n = 0;
        for (const LogLine& l : sink.lines())
            if (l.level == LogLevel::Warning && l.text.find(needle) != std::string::npos) ++n;
        return n;
    }

    LogSink sink;
    ScopedLogSink scoped;
    Engine engine;
    AudioSystem& audio;
    SilentAudioBackend* backend = nullptr;
    GameObject* object = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, PitchReachingTheDeviceIsClampedAndLoggedOncePerSource) {
    ASSERT_NE(backend, nullptr);
    struct Case {
        float pitch;
        float heard;
        bool logged;
    };
    const Case cases[] = {
        {0.5f, 0.5f, false},
        {1.3f, 1.3f, false},
        {0.0f, AudioSystem::kMinPitch, true},  // a weak return: factor 0.4 * 0.5 - 0.2
        {-0.2f, AudioSystem::kMinPitch, true},
        {kNaN, AudioSystem::kMinPitch, true},
        {50.0f, AudioSystem::kMaxPitch, true},
    };
    for (const Case& c : cases) {
        GameObject& o = engine.scene().createObject("Hit");
        auto& s = o.addComponent<AudioSource>(audio.clips().find("hit"));
        s.pitch = c.pitch;
        s.play();
        s.play();  // a second clamp on the same source is not logged again
        ASSERT_TRUE(s.isPlaying()) << c.pitch;
        EXPECT_FLOAT_EQ(backend->plays().back().pitch, c.heard) << c.pitch;
        EXPECT_EQ(warningsAbout("is not playable"), c.logged ? 1 : 0) << c.pitch;
        if (!std::isnan(c.pitch)) {
            EXPECT_EQ(s.pitch, c.pitch) << "the game's value is kept";
        }
        sink.clear();
    }
}

TEST_F(AudioTest, PlayRecordCarriesClipVolumePositionAndTime) {
    engine.advance(0.25f);
    source->volume = 3.0f;
    source->play();
    ASSERT_EQ(backend->plays().size(), 1u);
    const auto& rec = backend->plays().back();
    EXPECT_EQ(rec.clip, "hit");
    EXPECT_FLOAT_EQ(rec.volume, 1.0f) << "volume clamped to 0..1";
    EXPECT_EQ(rec.position, (Vec3{1, 2, 3}));
    EXPECT_DOUBLE_EQ(rec.time, 0.25);

    // Moving the object moves the playing voice at the end of the frame.
    object->transform().setPosition({4, 0, 0});
    engine.advance(kFrame);
    ASSERT_EQ(backend->activeVoices().size(), 1u);
    EXPECT_EQ(backend->activeVoices().begin()->second.position, (Vec3{4, 0, 0}));
}

TEST_F(AudioTest, MasterVolumeIsClampedAndReachesTheDevice) {
    struct Case {
        float set, expected;
    };
    for (const Case c : {Case{0.0f, 0.0f}, Case{1.0f, 1.0f}, Case{0.25f, 0.25f}, Case{2.0f, 1.0f},
                         Case{-1.0f, 0.0f}, Case{kNaN, 0.0f}}) {
        audio.setMasterVolume(c.set);
        EXPECT_FLOAT_EQ(audio.masterVolume(), c.expected) << c.set;
        EXPECT_FLOAT_EQ(backend->masterVolume(), c.expected) << c.set;
    }
    audio.setMasterVolume(0.0f);  // sound off
    source->play();
    EXPECT_FLOAT_EQ(backend->plays().back().masterVolume, 0.0f);
}

TEST_F(AudioTest, PlayingEndsAfterDurationOverPitchInGameTime) {
    const double duration = source->clip->duration();
    for (float pitch : {1.0f, 0.5f, 2.0f}) {
        source->pitch = pitch;
        source->play();
        const double took = secondsUntilSilent(10.0);
        EXPECT_GE(took, duration / pitch - 1e-9) << pitch;
        EXPECT_LT(took, duration / pitch + kFrame) << pitch;
        EXPECT_TRUE(backend->activeVoices().empty()) << pitch;
    }

    // A clamped pitch plays slowly but ends; the game never waits on it.
    source->pitch = -0.2f;
    source->play();
    EXPECT_GE(secondsUntilSilent(5.0), 5.0);
    EXPECT_TRUE(source->isPlaying());

    // Paused game time: the playing waits.
    source->pitch = 1.0f;
    source->play();
    engine.time().timeScale = 0.0f;
    for (int i = 0; i < 64; ++i) engine.advance(kFrame);
    EXPECT_TRUE(source->isPlaying());
    engine.time().timeScale = 1.0f;

    source->loop = true;
    source->play();
    EXPECT_GE(secondsUntilSilent(2.0), 2.0);
    EXPECT_TRUE(source->isPlaying()) << "a loop never ends by itself";
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(backend->activeVoices().empty());
}

TEST_F(AudioTest, HiddenOrDestroyedObjectStopsItsSound) {
    source->play();
    object->setActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(backend->activeVoices().empty());

    source->play();
    EXPECT_FALSE(source->isPlaying()) << "a hidden object cannot play";
    EXPECT_EQ(warningsAbout("hidden object"), 1);

    object->setActive(true);
    source->loop = true;
    source->play();
    const int stopsBefore = backend->stopCount();
    engine.scene().destroy(*object);
    engine.advance(kFrame);
    EXPECT_TRUE(backend->activeVoices().empty());
    EXPECT_EQ(backend->stopCount(), stopsBefore + 1);
    EXPECT_EQ(audio.playingCount(), 0u);
}

TEST_F(AudioTest, ClipsByNameAndPlayOnAwake) {
    EXPECT_TRUE(source->setClip("cheer"));
    EXPECT_EQ(source->clip, audio.clips().find("cheer"));
    EXPECT_FALSE(source->setClip("applause"));
    EXPECT_EQ(source->clip, audio.clips().find("cheer")) << "an unknown name keeps the clip";
    EXPECT_EQ(warningsAbout("no audio clip named 'applause'"), 1);

    engine.registerScene("court", [this](Scene& s) {
        GameObject& crowd = s.createObject("Crowd");
        auto& a = crowd.addComponent<AudioSource>(audio.clips().find("cheer"));
        a.playOnAwake = true;
    });
    engine.loadScene("court");
    auto* crowd = engine.scene().find("Crowd")->getComponent<AudioSource>();
    EXPECT_TRUE(crowd->isPlaying()) << "plays when the scene goes live";
    crowd->gameObject().setActive(false);
    EXPECT_FALSE(crowd->isPlaying());
    crowd->gameObject().setActive(true);
    EXPECT_TRUE(crowd->isPlaying()) << "and each time it is shown again";
}

// A device backend gets every standard clip to make ready when it is installed, so no
// first play waits for a clip to be made.
TEST_F(AudioTest, ADeviceBackendPreparesEveryClipWhenInstalled) {
    class Preparing : public SilentAudioBackend {
    public:
        explicit Preparing(std::vector<std::string>* names) : names_(names) {}
        void prepare(const std::shared_ptr<const AudioClip>& clip) override {
            names_->push_back(clip->name());
            EXPECT_EQ(clip->samples().size(), clip->sampleCount());
        }

    private:
        std::vector<std::string>* names_;
    };
    std::vector<std::string> prepared;
    audio.setBackend(std::make_unique<Preparing>(&prepared));
    EXPECT_EQ(prepared, (std::vector<std::string>{"cheer", "hit"}));
}

// A backend that places sounds around a listener hears from the main camera each frame, as
// it moves and when another camera becomes the main one; silence is never asked.
TEST_F(AudioTest, TheListenerFollowsTheMainCameraOnlyForABackendThatPlacesIt) {
    class Listening : public SilentAudioBackend {
    public:
        Listening(bool places, std::vector<Vec3>* heard) : places_(places), heard_(heard) {}
        bool placesListener() const override { return places_; }
        void setListener(Vec3 position, Quat /*rotation*/) override { heard_->push_back(position); }

    private:
        bool places_;
        std::vector<Vec3>* heard_;
    };
    GameObject& first = engine.scene().createObject("Main Camera");
    first.addComponent<Camera>().isMain = true;
    first.transform().setPosition({0, 5, -10});
    GameObject& second = engine.scene().createObject("Replay Camera");
    second.addComponent<Camera>().isMain = true;
    second.transform().setPosition({4, 2, 0});

    for (const bool places : {true, false}) {
        std::vector<Vec3> heard;
        audio.setBackend(std::make_unique<Listening>(places, &heard));
        first.setActive(true);
        first.transform().setPosition({0, 5, -10});
        engine.advance(kFrame);
        first.transform().setPosition({1, 5, -10});
        engine.advance(kFrame);
        first.setActive(false);  // the next camera marked main takes over
        engine.advance(kFrame);
        if (places)
            EXPECT_EQ(heard, (std::vector<Vec3>{{0, 5, -10}, {1, 5, -10}, {4, 2, 0}}));
        else
            EXPECT_TRUE(heard.empty());
    }
}

}  // namespace
}  // namespace velmora::engine
