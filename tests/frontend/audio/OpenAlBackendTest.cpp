// The OpenAL device following the game's clock: voices pause with the game, menu sounds
// play through the pause, and stopping follows the audio model.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "frontend/audio/OpenAlBackend.h"
#include "platform/audio/AudioSynth.h"

namespace {

namespace fe = velmora::frontend;

// openal-soft's null driver: a device that plays nothing but keeps its sources' states.
class OpenAlNullDevice : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 1);
        device_ = fe::OpenAlBackend::open();
        if (!device_) GTEST_SKIP() << "no OpenAL device, not even the null one";
    }
    velmora::engine::VoiceRequest request(bool loop) {
        velmora::engine::VoiceRequest r;
        r.clip = clip_;
        r.loop = loop;
        return r;
    }
    std::shared_ptr<const velmora::engine::AudioClip> clip_ =
        std::make_shared<velmora::engine::AudioClip>(velmora::engine::AudioSynth::cheer());
    std::unique_ptr<fe::OpenAlBackend> device_;
};

TEST_F(OpenAlNullDevice, PausesWithTheGameAndStopsWhenTheModelSays) {
    const auto a = device_->play(request(false));
    const auto b = device_->play(request(true));
    EXPECT_NE(a, b);
    EXPECT_EQ(device_->voiceCount(), 2u);
    device_->followTimeScale(1.0f);
    EXPECT_EQ(device_->pausedCount(), 0u);
    device_->followTimeScale(0.0f);  // the game paused: both wait
    EXPECT_EQ(device_->pausedCount(), 2u);
    const auto c = device_->play(request(false));  // a menu's sound plays through the pause
    device_->followTimeScale(0.0f);
    EXPECT_EQ(device_->pausedCount(), 2u);
    device_->followTimeScale(1.0f);
    EXPECT_EQ(device_->pausedCount(), 0u);
    EXPECT_EQ(device_->voiceCount(), 3u);
    device_->stop(a);
    device_->stop(a);       // twice: ignored
    device_->stop(999999);  // never played: ignored
    device_->setPitch(a, 2.0f);
    device_->setPosition(b, {1, 2, 3});
    device_->stop(b);
    device_->stop(c);
    EXPECT_EQ(device_->voiceCount(), 0u);
}

}  // namespace
