// Delayed calls by name and timed sequences.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace velmora::engine {
namespace {

// Steps an Engine by fixed frames of a 60th of a second and checks on which frame delayed calls
// and coroutine sequences run. Caller records what ran, stamped with the frame number, so an
// expected list pins both order and timing. A delay turns into frames by multiplying by 60: 0.5 s
// set on frame 1 is due on frame 31. Other tests cover cancelling, destroyed owners, errors and
// how many entries the scheduler still holds.
constexpr float kFrame = 1.0f / 60.0f;

class Caller : public Behaviour {
    VELMORA_COMPONENT_NOCOPY(Caller)
public:
    std::vector<std::string> calls;
    std::vector<std::string>* outside = nullptr;  // survives the caller
    // Calls are scheduled by the names registered here, so a method left out of this list could
    // not be reached through invoke.
    void exposeOperations(Operations& ops) override {
        ops.add("tick", this, &Caller::tick);
        ops.add("say", this, &Caller::say);
    }
    void tick() {
        calls.push_back("tick@" + std::to_string(time().frameCount));
        if (outside) outside->push_back(calls.back());
    }
    void say(const std::string& s) { calls.push_back(s); }
};

// Member order matters: the sink must exist before it is installed and the engine before the
// caller is created in its scene. Destruction runs backwards, so the engine is torn down while the
// sink is still in place.
struct SchedulerFixture : ::testing::Test {
    LogSink sink;
    ScopedLogSink scoped{sink};
    Engine engine;
    Caller& caller = engine.scene().createObject("Caller").addComponent<Caller>();
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.advance(kFrame);
    }
};

// Set before the first frame, the call is due at 1.0 s. After 59 frames the clock is at about
// 0.983 s, and frame 60 reaches the time. The 120 frames that follow show that it does not repeat.
TEST_F(SchedulerFixture, DelayedCallRunsOnTheFirstFrameAtOrAfterItsTime) {
    caller.invoke("tick", 1.0f);
    frames(59);
    EXPECT_TRUE(caller.calls.empty());
    frames(1);
    EXPECT_EQ(caller.calls, (std::vector<std::string>{"tick@60"}));
    frames(120);
    EXPECT_EQ(caller.calls.size(), 1u);
}

TEST_F(SchedulerFixture, RepeatingCallsAndCancel) {
    caller.invokeRepeating("tick", 0.0f, 0.5f);
    frames(61);  // at 0 (first frame), 0.5, 1.0
    EXPECT_EQ(caller.calls.size(), 3u);
    EXPECT_TRUE(caller.isInvoking("tick"));
    caller.cancelInvoke("tick");
    EXPECT_FALSE(caller.isInvoking("tick"));
    // Another second, in which two more calls would have come due had the cancel not held.
    frames(60);
    EXPECT_EQ(caller.calls.size(), 3u);
}

TEST_F(SchedulerFixture, CallsOnADestroyedOwnerDoNotRunAndUnknownNamesAreLogged) {
    std::vector<std::string> heard;
    // The caller's own list dies with it, so the check after the destroy reads this one. The
    // caller reference must not be used from there on either.
    caller.outside = &heard;
    caller.invoke("tick", 0.5f);
    caller.invoke("no_such_operation", 0.1f);
    frames(10);
    EXPECT_TRUE(sink.contains("no operation 'no_such_operation' on Caller"));
    engine.scene().destroy(caller.gameObject());
    frames(60);
    EXPECT_TRUE(heard.empty());
}

// The coroutine keeps copies of these pointers, not of what they point to, so the log and the
// clock must outlive the sequence.
Sequence handOverForSweep(std::vector<std::string>* log, const GameTime* t) {
    log->push_back("begin@" + std::to_string(t->frameCount));
    co_await seconds(0.5);
    log->push_back("end@" + std::to_string(t->frameCount));
}

// Whatever ends an entry, it is gone after the next run, and what may still run stays.
TEST_F(SchedulerFixture, EndedEntriesLeaveAtTheNextRun) {
    std::vector<std::string> log;
    struct Case {
        const char* what;
        std::function<void(Caller&)> start;  // adds one entry
        std::function<void(Caller&)> end;    // between the frames; may do nothing
        // Frames run after end, on top of the one between start and end. The waiting sequence thus
        // gets 11 frames, about 0.18 s of its 0.5 s, and the finished one 71, about 1.18 s.
        int frames;
        std::size_t held;  // entries left
    };
    const Case cases[] = {
        {"a call that ran", [](Caller& c) { c.invoke("tick", 0.0f); }, [](Caller&) {}, 2, 0},
        {"a call not yet due", [](Caller& c) { c.invoke("tick", 5.0f); }, [](Caller&) {}, 2, 1},
        {"a cancelled call", [](Caller& c) { c.invoke("tick", 5.0f); },
         [](Caller& c) { c.cancelInvoke("tick"); }, 1, 0},
        {"a repeating call", [](Caller& c) { c.invokeRepeating("tick", 0.0f, 0.05f); },
         [](Caller&) {}, 10, 1},
        {"a stopped sequence",
         [&](Caller& c) { c.startSequence(handOverForSweep(&log, &engine.time())); },
         [](Caller& c) { c.stopAllSequences(); }, 1, 0},
        {"a waiting sequence",
         [&](Caller& c) { c.startSequence(handOverForSweep(&log, &engine.time())); },
         [](Caller&) {}, 10, 1},
        {"a finished sequence",
         [&](Caller& c) { c.startSequence(handOverForSweep(&log, &engine.time())); },
         [](Caller&) {}, 70, 0},
    };
    for (const Case& c : cases) {
        auto& owner = engine.scene().createObject(c.what).addComponent<Caller>();
        frames(1);  // it starts
        c.start(owner);
        frames(1);
        c.end(owner);
        frames(c.frames);
        EXPECT_EQ(engine.scheduler().entriesHeld(), c.held) << c.what;
        // Gone at the end of a frame, its entries are cancelled then and leave at the next run.
        engine.scene().destroy(owner.gameObject());
        frames(2);
        // The cases share one engine, so an entry left here would also spoil the next case's
        // count.
        EXPECT_EQ(engine.scheduler().entriesHeld(), 0u) << c.what << ", its owner gone";
    }
}

TEST_F(SchedulerFixture, OperationsTakeTheirArgument) {
    EXPECT_TRUE(caller.callOperation("say", std::string("friendlypress")));
    EXPECT_FALSE(caller.callOperation("Say", std::string("x")));  // names are case-sensitive
    EXPECT_EQ(caller.calls, (std::vector<std::string>{"friendlypress"}));
    EXPECT_EQ(caller.operations().find("say")->kind, ArgKind::String);
}

Sequence handOver(std::vector<std::string>* log, const GameTime* t) {
    log->push_back("begin@" + std::to_string(t->frameCount));
    co_await seconds(1.0);
    log->push_back("after 1 s@" + std::to_string(t->frameCount));
    co_await seconds(0.0);
    log->push_back("next frame@" + std::to_string(t->frameCount));
    co_await nextFrame();
    log->push_back("end@" + std::to_string(t->frameCount));
}

// Started on frame 1, the 1 s wait takes 60 frames and ends on frame 61. The zero wait still gives
// up the rest of that frame and resumes on 62, and nextFrame on 63, the last frame run here.
TEST_F(SchedulerFixture, SequenceWaitsExactlyAndAZeroWaitResumesNextFrame) {
    std::vector<std::string> log;
    frames(1);
    caller.startSequence(handOver(&log, &engine.time()));
    frames(62);
    EXPECT_EQ(log,
              (std::vector<std::string>{"begin@1", "after 1 s@61", "next frame@62", "end@63"}));
}

TEST_F(SchedulerFixture, SequencesStopWithTheirOwner) {
    std::vector<std::string> log;
    caller.startSequence(handOver(&log, &engine.time()));
    caller.stopAllSequences();
    frames(70);
    // Just the begin line: the body runs up to its first wait within startSequence, before the
    // stop. The 70 frames go past the 1 s wait, so a surviving sequence would have logged more.
    EXPECT_EQ(log.size(), 1u);

    auto& other = engine.scene().createObject("Other").addComponent<Caller>();
    std::vector<std::string> log2;
    other.startSequence(handOver(&log2, &engine.time()));
    engine.scene().destroy(other.gameObject());
    frames(70);
    EXPECT_EQ(log2.size(), 1u);
}

TEST_F(SchedulerFixture, ASequenceMayStopItsOwnersSequencesAndStartAnother) {
    std::vector<std::string> log;
    // Passed as parameters because a coroutine copies those into its own frame, whereas captures
    // would stay in the lambda object.
    auto restart = [](Caller* c, std::vector<std::string>* l, const GameTime* t) -> Sequence {
        co_await seconds(0.1);
        // Stops the very sequence that is running. It still carries on to its next co_await, where
        // it stays suspended for good, and the sequence started after the stop is unaffected.
        c->stopAllSequences();
        c->startSequence(handOver(l, t));
        co_await seconds(0.1);
        l->push_back("must not run");
    };
    caller.startSequence(restart(&caller, &log, &engine.time()));
    frames(200);
    // The four lines handOver writes, from begin to end.
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "must not run"), 0);
}

TEST_F(SchedulerFixture, AnExceptionInASequenceIsLoggedAndEndsIt) {
    auto failing = []() -> Sequence {
        // Waiting first makes the throw happen when the scheduler resumes the sequence, not inside
        // startSequence.
        co_await nextFrame();
        throw std::runtime_error("boom");
    };
    caller.startSequence(failing());
    frames(3);
    EXPECT_TRUE(sink.contains("boom"));
}

// A negative tickDelay means no follow-up call, while 0 sets one that runs on the next frame.
Sequence waitThenTick(Caller* c, WaitAwaiter wait, float tickDelay) {
    co_await wait;
    c->tick();
    if (tickDelay >= 0.0f) c->invoke("tick", tickDelay);
}

// Frames where nothing is due pass the lists by; whatever is added or comes due around a
// far-off entry, or while the game clock stands still, still runs on its own frame.
TEST_F(SchedulerFixture, EntriesRunOnTheirFrameWhateverElseWaits) {
    // Comparisons of NaN with a time are false, so a call with this delay could wait forever or
    // hold up others. The case expects it on the next frame, as if it had no delay.
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::function<void(Caller&)> setUp;  // on frame 1, after a call 10 s off was set
        float timeScale;
        int frames;
        std::vector<std::string> calls;
    };
    // Set on frame 1, 0.1 s is 6 frames and gives frame 7, and 0.25 s is 15 and gives 16. The
    // sequence case chains both kinds: 0.2 s leads to frame 13, then 0.1 s more to 19. A repeat
    // interval shorter than a frame runs once per frame, without catching up.
    const Case cases[] = {
        {"a sooner call after a later one",
         [](Caller& c) { c.invoke("tick", 0.5f); },
         1.0f,
         40,
         {"tick@31"}},
        {"two sooner calls, the later first",
         [](Caller& c) {
             c.invoke("tick", 0.25f);
             c.invoke("tick", 0.1f);
         },
         1.0f,
         20,
         {"tick@7", "tick@16"}},
        {"a call with no time", [](Caller& c) { c.invoke("tick", kNaN); }, 1.0f, 3, {"tick@2"}},
        {"a repeating call faster than the frames",
         [](Caller& c) { c.invokeRepeating("tick", 0.0f, 0.001f); },
         1.0f,
         3,
         {"tick@2", "tick@3", "tick@4"}},
        {"a sequence that sets a call when it resumes",
         [](Caller& c) { c.startSequence(waitThenTick(&c, seconds(0.2), 0.1f)); },
         1.0f,
         40,
         {"tick@13", "tick@19"}},
        {"a sequence that waits a frame",
         [](Caller& c) { c.startSequence(waitThenTick(&c, nextFrame(), -1.0f)); },
         1.0f,
         3,
         {"tick@2"}},
        {"a sequence on the real clock while the game one stands still",
         [](Caller& c) { c.startSequence(waitThenTick(&c, realSeconds(0.1), 0.0f)); },
         0.0f,
         10,
         {"tick@7", "tick@8"}},
        {"a game-time call while the game clock stands still",
         [](Caller& c) { c.invoke("tick", 0.1f); },
         0.0f,
         30,
         {}},
    };
    for (const Case& c : cases) {
        // A new engine per case restarts the frame numbers and keeps a stopped clock from leaking
        // into the next case.
        Engine fresh;
        auto& owner = fresh.scene().createObject(c.what).addComponent<Caller>();
        fresh.advance(kFrame);  // frame 1: it starts
        // Due on frame 601, far beyond the longest case, so it stays waiting and does not appear
        // in the expected lists.
        owner.invoke("tick", 10.0f);
        c.setUp(owner);
        // Changed after setUp, so entries are set at normal speed and the clock stands still from
        // frame 2 on. Frame numbers go on counting even then.
        fresh.time().timeScale = c.timeScale;
        for (int i = 0; i < c.frames; ++i) fresh.advance(kFrame);
        EXPECT_EQ(owner.calls, c.calls) << c.what;
    }
}

}  // namespace
}  // namespace velmora::engine
