// The strikers' animation machine: the first true parameter picks the state, none true
// keeps it, unknown names are ignored with one warning, the write history keeps the
// order, and the state clock runs in game time.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/anim/Animator.h"

namespace velmora::engine {
namespace {

// The six parameters a striker operation sets, in the order it sets them.
constexpr std::array<const char*, 6> kSetOrder = {"backToIdle",        "readyToServe", "serve",
                                                  "ReadyShotFromLeft", "shotFromLeft", "Run"};

class AnimAnimator : public ::testing::Test {
protected:
    AnimAnimator() : scoped(sink) {
        GameObject& o = engine.scene().createObject("Player");
        anim = &o.addComponent<Animator>(Animator::strikerMachine());
    }

    // Sets exactly parameter `on` (an index into kSetOrder) true, the others false, in order.
    void operation(std::size_t on) {
        for (std::size_t i = 0; i < kSetOrder.size(); ++i) anim->setBool(kSetOrder[i], i == on);
    }

    LogSink sink;
    ScopedLogSink scoped;
    Engine engine;
    Animator* anim = nullptr;
};

TEST_F(AnimAnimator, EachOperationLeadsToItsStateFromEveryState) {
    struct Case {
        const char* state;
        PoseKind pose;
    };
    const Case expected[] = {{"Idle", PoseKind::Idle},   {"ReadyToServe", PoseKind::Ready},
                             {"Serve", PoseKind::Serve}, {"ReadyShot", PoseKind::Ready},
                             {"Swing", PoseKind::Swing}, {"Run", PoseKind::Run}};
    EXPECT_EQ(anim->stateName(), "Idle") << "entry state";
    for (std::size_t from = 0; from < kSetOrder.size(); ++from) {
        for (std::size_t to = 0; to < kSetOrder.size(); ++to) {
            operation(from);
            operation(to);
            EXPECT_EQ(anim->stateName(), expected[to].state)
                << kSetOrder[from] << " -> " << kSetOrder[to];
            EXPECT_EQ(anim->pose(), expected[to].pose);
        }
    }
}

TEST_F(AnimAnimator, FirstTrueParameterWinsAndNoneTrueKeepsTheState) {
    anim->setBool("Run", true);
    EXPECT_EQ(anim->stateName(), "Run");
    anim->setBool("shotFromLeft", true);
    EXPECT_EQ(anim->stateName(), "Swing") << "shotFromLeft comes before Run";
    anim->setBool("Run", false);
    EXPECT_EQ(anim->stateName(), "Swing");
    anim->setBool("backToIdle", true);
    EXPECT_EQ(anim->stateName(), "Idle");
    anim->setBool("backToIdle", false);
    EXPECT_EQ(anim->stateName(), "Swing") << "shotFromLeft is still true";
    anim->setBool("shotFromLeft", false);
    EXPECT_EQ(anim->stateName(), "Swing") << "no parameter true: the state stays";
    anim->setBool("Multiplier", true);
    EXPECT_EQ(anim->stateName(), "Swing") << "Multiplier names no state";
    EXPECT_TRUE(anim->getBool("Multiplier"));
}

TEST_F(AnimAnimator, UnknownParameterIsIgnoredWithOneWarning) {
    anim->setBool("jump", true);
    anim->setBool("jump", false);
    EXPECT_FALSE(anim->getBool("jump"));
    EXPECT_FALSE(anim->hasParameter("jump"));
    int warnings = 0;
    for (const LogLine& l : sink.lines())
        if (l.level == LogLevel::Warning && l.text.find("'jump'") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(anim->history().empty()) << "ignored writes are not in the history";
    EXPECT_EQ(anim->stateName(), "Idle");
}

TEST_F(AnimAnimator, HistoryKeepsTheOrderOfWritesAndIsCapped) {
    operation(4);  // shotFromLeft
    ASSERT_EQ(anim->history().size(), kSetOrder.size());
    for (std::size_t i = 0; i < kSetOrder.size(); ++i) {
        EXPECT_EQ(anim->history()[i].name, kSetOrder[i]);
        EXPECT_EQ(anim->history()[i].value, i == 4);
    }
    for (int i = 0; i < 10; ++i) operation(0);
    EXPECT_EQ(anim->history().size(), Animator::kHistoryCapacity);
    EXPECT_EQ(anim->history().back(), (Animator::ParameterWrite{"Run", false}));
    anim->clearHistory();
    EXPECT_TRUE(anim->history().empty());
}

TEST_F(AnimAnimator, AFullHistoryHoldsTheLatestWritesInOrder) {
    std::vector<Animator::ParameterWrite> all;
    for (std::size_t round = 0; round < 20; ++round) {
        const std::size_t on = (round * 5) % kSetOrder.size();
        if (round == 13) {  // cleared after the oldest writes were dropped: it starts again
            anim->clearHistory();
            all.clear();
        }
        operation(on);
        for (std::size_t i = 0; i < kSetOrder.size(); ++i) all.push_back({kSetOrder[i], i == on});
        const std::size_t kept = std::min(all.size(), Animator::kHistoryCapacity);
        ASSERT_EQ(anim->history().size(), kept) << "round " << round;
        for (std::size_t k = 0; k < kept; ++k)
            EXPECT_EQ(anim->history()[k], all[all.size() - kept + k]) << "round " << round;
    }
}

// The history is of writes, not of the machine: a new machine (whose parameters are made
// anew) leaves the earlier writes in it, names and values, until it is cleared.
TEST_F(AnimAnimator, HistoryOutlivesTheMachineItWasWrittenUnder) {
    operation(2);  // serve
    AnimatorMachine other;
    other.parameters = {"jump", "duck", "wave", "spin", "bow", "nod", "wink"};
    other.states = {{"Idle", PoseKind::Idle}, {"Jump", PoseKind::Run}};
    other.rules = {{"jump", "Jump"}};
    anim->setMachine(other);
    ASSERT_TRUE(anim->setBool("jump", true));
    EXPECT_EQ(anim->stateName(), "Jump");
    std::vector<Animator::ParameterWrite> want;
    for (std::size_t i = 0; i < kSetOrder.size(); ++i) want.push_back({kSetOrder[i], i == 2});
    want.push_back({"jump", true});
    const std::vector<Animator::ParameterWrite> got(anim->history().begin(), anim->history().end());
    EXPECT_EQ(got, want);
    anim->setMachine(Animator::strikerMachine());  // and again, over both
    operation(5);
    ASSERT_EQ(anim->history().size(), want.size() + kSetOrder.size());
    EXPECT_EQ(anim->history()[kSetOrder.size()], (Animator::ParameterWrite{"jump", true}));
    anim->clearHistory();
    anim->setBool("Run", false);
    ASSERT_EQ(anim->history().size(), 1u);
    EXPECT_EQ(anim->history()[0], (Animator::ParameterWrite{"Run", false}));
}

// The parameters are found by their names' text, wherever it lies: a buffer written over
// with another name, a copy of the animator, a new machine.
TEST_F(AnimAnimator, ParametersAreFoundByNameWhereverTheTextLies) {
    std::string name = "serve";
    anim->setBool(name, true);
    EXPECT_EQ(anim->stateName(), "Serve");
    anim->setBool(name, false);
    name = "Run";  // the same storage, another name
    anim->setBool(name, true);
    EXPECT_EQ(anim->stateName(), "Run");
    EXPECT_FALSE(anim->getBool("serve"));
    name = "Ru";  // no such parameter
    EXPECT_FALSE(anim->setBool(name, true));

    // A copy finds its own parameters: writes to one do not move the other.
    GameObject& twin = engine.scene().instantiate(anim->gameObject(), {}, {});
    Animator* copy = twin.getComponent<Animator>();
    ASSERT_NE(copy, nullptr);
    copy->setBool("Run", false);
    copy->setBool("shotFromLeft", true);
    EXPECT_EQ(copy->stateName(), "Swing");
    EXPECT_EQ(anim->stateName(), "Run");
    EXPECT_TRUE(anim->getBool("Run"));
    anim->setBool("Run", false);
    anim->setBool("backToIdle", true);
    EXPECT_EQ(anim->stateName(), "Idle");
    EXPECT_EQ(copy->stateName(), "Swing");

    // A new machine: its own parameters and rules, the old ones gone.
    AnimatorMachine two;
    two.parameters = {"go", "Run"};
    two.states = {{"Still", PoseKind::Idle}, {"Going", PoseKind::Run}};
    two.rules = {{"go", "Going"}, {"Run", "Missing"}};
    anim->setMachine(two);
    EXPECT_FALSE(anim->setBool("serve", true));
    anim->setBool("Run", true);  // its rule names no state: nothing changes
    EXPECT_EQ(anim->stateName(), "Still");
    anim->setBool("go", true);
    EXPECT_EQ(anim->stateName(), "Going");
}

TEST_F(AnimAnimator, StateTimeRunsInGameTimeFromEntry) {
    engine.advance(0.25f);
    EXPECT_FLOAT_EQ(anim->stateTime(), 0.25f) << "entry state counts from joining the scene";
    operation(5);  // Run
    engine.advance(0.125f);
    engine.advance(0.125f);
    EXPECT_FLOAT_EQ(anim->stateTime(), 0.25f);
    operation(5);  // Run again: same state, the clock goes on
    engine.advance(0.125f);
    EXPECT_FLOAT_EQ(anim->stateTime(), 0.375f);

    // A disabled animator keeps its state until enabled again.
    anim->setEnabled(false);
    operation(4);
    EXPECT_EQ(anim->stateName(), "Run");
    anim->setEnabled(true);
    EXPECT_EQ(anim->stateName(), "Swing");
    EXPECT_FLOAT_EQ(anim->stateTime(), 0.0f);
}

}  // namespace
}  // namespace velmora::engine
