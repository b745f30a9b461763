// The instant replay as the game installs it: the recorder keeps a bounded track, the
// replay shows each recorded frame for two frames (half speed), SKIP and the track's end
// put everything back at once (the time scale, a covered pause dialog, the match's
// renderers and screen, the stand-ins' resting place), a pause opened during a replay
// stays, the offers show only between points, and the winning rally plays behind the win
// dialog without taking the dialog's buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "game/GameManager.h"
#include "match/RallyRecorder.h"
#include "match/ReplayPlayer.h"
#include "platform/Engine.h"
#include "platform/GameTime.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RefHelpers.h"
#include "platform/ui/UiSystem.h"
#include "scenes/InstalledGameFixture.h"

namespace velmora::test {
namespace {

using engine::GameObject;

constexpr float kStep = 0.01f;  // metres the recorded shuttle moves a frame

class InstantReplayTest : public InstalledGame {
protected:
    void SetUp() override {
        InstalledGame::SetUp();
        recorder = engine.scene().findComponent<RallyRecorder>();
        replay = engine.scene().findComponent<ReplayPlayer>();
        ASSERT_NE(recorder, nullptr);
        ASSERT_NE(replay, nullptr);
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.advance(kFrameSeconds);
    }
    // A finished rally of `frames` samples a frame apart; the shuttle is kStep * k along x
    // at sample k.
    void recordRally(int frames) {
        for (int k = 0; k < frames; ++k) {
            RallyRecorder::Sample s;
            s.time = 100.0 + k * static_cast<double>(kFrameSeconds);
            s.shuttle.position = {kStep * static_cast<float>(k), 4.0f, 0.0f};
            s.player.position = {1.0f, 3.06f, -5.0f + kStep * static_cast<float>(k)};
            recorder->append(s);
        }
        recorder->finishRally();
    }
    float shownShuttleX() const { return replay->replayShuttle->transform().position().x; }
    // The enabled flags of every renderer of the real shuttle and strikers.
    std::vector<bool> matchRenderers() {
        std::vector<bool> out;
        for (const char* name : {"Ball", "Player", "Opponent"})
            if (const GameObject* o = engine.scene().find(name)) collect(*o, out);
        return out;
    }
    static void collect(const GameObject& o, std::vector<bool>& out) {
        for (const auto& c : o.components())
            if (const auto* r = dynamic_cast<const engine::Renderer*>(c.get()))
                out.push_back(r->enabled());
        for (const GameObject* child : o.children()) collect(*child, out);
    }
    bool hudDrawn() const {
        const engine::Canvas* canvas = engine::Canvas::rootOf(*gm->gamePlayUI.get());
        return canvas && canvas->enabled();
    }

    RallyRecorder* recorder = nullptr;
    ReplayPlayer* replay = nullptr;
};

TEST_F(InstantReplayTest, TheTrackKeepsAtMostItsCapAndTheLatestSamples) {
    constexpr int kCap = static_cast<int>(RallyRecorder::kMaxFrames);
    for (const int frames : {1, kCap - 1, kCap, kCap + 1, 2 * kCap + 7}) {
        SCOPED_TRACE(frames);
        recordRally(frames);
        const RallyRecorder::Track& track = recorder->lastRally();
        const int kept = std::min(frames, kCap);
        ASSERT_EQ(static_cast<int>(track.size()), kept);
        EXPECT_EQ(recorder->recordedFrames, kept);
        // The oldest samples went; the last one is the rally's last.
        EXPECT_FLOAT_EQ(track.front().shuttle.position.x,
                        kStep * static_cast<float>(frames - kept));
        EXPECT_FLOAT_EQ(track.back().shuttle.position.x, kStep * static_cast<float>(frames - 1));
    }
}

TEST_F(InstantReplayTest, EachRecordedFrameShowsForTwoFrames) {
    recordRally(120);
    replay->play();
    ASSERT_TRUE(replay->watching);
    EXPECT_FLOAT_EQ(replay->playbackSpeed, ReplayPlayer::kHalfSpeed);
    std::map<int, int> shownFor;
    for (int n = 1; n <= 236; ++n) {
        step();
        ++shownFor[replay->replayFrame];
        // Between samples the stand-in is blended: at n frames it is n / 2 samples along.
        EXPECT_NEAR(shownShuttleX(), kStep * 0.5f * static_cast<float>(n), 1e-4f) << n;
    }
    for (int k = 1; k <= 117; ++k) EXPECT_EQ(shownFor[k], 2) << "recorded frame " << k;
}

TEST_F(InstantReplayTest, SkipPutsTheMatchBackAtOnce) {
    recordRally(120);
    engine.time().timeScale = 1.0f;
    const std::vector<bool> renderersBefore = matchRenderers();
    const engine::Vec3 homeShuttle = replay->replayShuttle->transform().position();
    const engine::Vec3 homePlayer = replay->replayPlayer->transform().position();
    ASSERT_TRUE(hudDrawn());

    replay->play();
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    step(10);
    EXPECT_TRUE(replay->replayView->activeSelf());
    EXPECT_TRUE(replay->replayCamera->activeSelf());
    EXPECT_TRUE(replay->replayShuttle->activeSelf());
    EXPECT_FALSE(hudDrawn());
    for (const bool enabled : matchRenderers()) EXPECT_FALSE(enabled);

    // No frame runs between SKIP and the checks.
    replay->skip();
    EXPECT_FALSE(replay->watching);
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_TRUE(hudDrawn());
    EXPECT_EQ(matchRenderers(), renderersBefore);
    for (const auto* o : {&replay->replayView, &replay->replayCamera, &replay->replayShuttle,
                          &replay->replayPlayer, &replay->replayOpponent, &replay->replayTrail})
        EXPECT_FALSE((*o)->activeSelf()) << (*o)->name();
    EXPECT_EQ(replay->replayShuttle->transform().position(), homeShuttle);
    EXPECT_EQ(replay->replayPlayer->transform().position(), homePlayer);
}

TEST_F(InstantReplayTest, TheTrackEndsTheReplayOnItsOwn) {
    recordRally(30);
    engine.time().timeScale = 1.0f;
    replay->play();
    // 30 samples at half speed, then the still at the end.
    step(58);
    EXPECT_TRUE(replay->watching);
    step(static_cast<int>(ReplayPlayer::kHoldSeconds / kFrameSeconds) + 4);
    EXPECT_FALSE(replay->watching);
    EXPECT_EQ(engine.time().timeScale, 1.0f);
}

TEST_F(InstantReplayTest, APauseDialogIsCoveredAndComesBack) {
    struct Case {
        const char* what;
        bool pausedBefore;
        bool pausedDuring;
        float scaleAfter;
    };
    const Case cases[] = {
        {"between points", false, false, 1.0f},
        {"from the pause dialog", true, false, 0.0f},
        {"paused while watching", false, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gm->resume();
        step();
        recordRally(60);
        if (c.pausedBefore) gm->pauseMethod();
        replay->play();
        EXPECT_FALSE(engine::showing(gm->dialogs.pauseDialog));
        step(5);
        if (c.pausedDuring) gm->pauseMethod();
        replay->skip();
        EXPECT_EQ(engine::showing(gm->dialogs.pauseDialog), c.pausedBefore || c.pausedDuring);
        EXPECT_EQ(engine.time().timeScale, c.scaleAfter);
    }
}

TEST_F(InstantReplayTest, TheOffersShowOnlyOnceAPointIsPlayed) {
    struct Case {
        const char* what;
        int playerScore;
        bool rally;
        bool recording;
        bool offer;
        bool inPause;
    };
    const Case cases[] = {
        {"nothing recorded", 1, false, false, false, false},
        {"a new match", 0, true, false, false, false},
        {"between points", 1, true, false, true, true},
        {"the next rally under way", 1, true, true, false, true},
    };
    // Frozen, so the recorder adds nothing of its own.
    engine.time().timeScale = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::setShown(gm->gamePlayUI, true);
        GameManager::playerScore = c.playerScore;
        if (c.rally) recordRally(10);
        recorder->recording = c.recording;
        step();
        EXPECT_EQ(replay->replayButton->activeSelf(), c.offer);
        EXPECT_EQ(replay->pauseReplayButton->activeSelf(), c.inPause);
    }
}

TEST_F(InstantReplayTest, TheWinningRallyPlaysBehindTheUsableWinDialog) {
    recordRally(600);
    // The match as it ends: no other screen over the dialog.
    gm->CloseAllPanelActiveOne(gm->gamePlayUI.get());
    engine::setShown(gm->gamePlayUI, false);
    engine::setShown(gm->MainMenu, false);
    GameManager::playerScore = 10;
    engine::setShown(gm->dialogs.youWinDialog, true);
    engine.time().timeScale = 0.0f;
    step();
    EXPECT_TRUE(replay->behindWinDialog);
    EXPECT_FALSE(replay->watching);
    EXPECT_TRUE(replay->replayShuttle->activeSelf());
    EXPECT_FALSE(replay->replayView->activeSelf());
    // Only the rally's last seconds, from their start.
    const float loopStart =
        kStep * static_cast<float>(600 - ReplayPlayer::kWinLoopSeconds / kFrameSeconds - 1);
    EXPECT_NEAR(shownShuttleX(), loopStart, 2.0f * kStep);
    // It loops while the dialog shows.
    step(static_cast<int>((ReplayPlayer::kWinLoopSeconds / ReplayPlayer::kHalfSpeed +
                           ReplayPlayer::kHoldSeconds) /
                          kFrameSeconds) +
         10);
    EXPECT_TRUE(replay->behindWinDialog);
    EXPECT_LT(shownShuttleX(), loopStart + 0.2f);

    // The dialog's buttons take the pointer.
    const auto* ui = engine.module<engine::UiSystem>();
    GameObject* restart = engine.scene().find("winRestart");
    ASSERT_NE(restart, nullptr);
    restart->setActive(true);
    engine::setShown(gm->friendly_win_panel_btns, true);
    step();
    const auto at = ui->screenCenter(*restart);
    ASSERT_TRUE(at);
    const engine::Graphic* hit = engine::UiSystem::raycast(engine.scene(), *at);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(&hit->gameObject() == restart || hit->gameObject().parent() == restart)
        << hit->gameObject().name();

    engine::setShown(gm->dialogs.youWinDialog, false);
    step();
    EXPECT_FALSE(replay->behindWinDialog);
    EXPECT_FALSE(replay->replayShuttle->activeSelf());
    EXPECT_EQ(engine.time().timeScale, 0.0f);
}

}  // namespace
}  // namespace velmora::test
