// The striker animation: every operation leaves exactly one of the six parameters true,
// written in the fixed order, and never touches Multiplier.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/AnimationController.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/anim/Animator.h"
#include "scenes/Registration.h"

namespace velmora {
namespace {

using Write = engine::Animator::ParameterWrite;

// The order in which each request must write its parameters; the tests compare histories element
// by element, so reordering these names breaks them. Multiplier is left out because no operation
// may write it. This is not the enumeration's order, where Multiplier sits between shotFromLeft
// and Run.
const char* const kSetOrder[] = {"backToIdle",        "readyToServe", "serve",
                                 "ReadyShotFromLeft", "shotFromLeft", "Run"};

// One operation name as callOperation takes it, with the single parameter that must be true
// afterwards.
struct Case {
    const char* operation;
    const char* onlyTrue;
};

// Two operations, idle and resetAnimator, lead to the same parameter. The partial machine test
// picks entries by index (0 idle, 2 run, 4 serve), so a new entry belongs at the end.
const Case kCases[] = {
    {"idle", "backToIdle"},
    {"resetAnimator", "backToIdle"},
    {"run", "Run"},
    {"readyToServe", "readyToServe"},
    {"serve", "serve"},
    {"readyToShotFromLeft", "ReadyShotFromLeft"},
    {"shotFromLeft", "shotFromLeft"},
};

struct AnimationControllerTest : ::testing::Test {
    engine::Engine engine;
    engine::Animator* animator = nullptr;
    AnimationController* controller = nullptr;

    // The controller gets its animator by hand here, as no scene builder runs. The class fields
    // are registered and then reset, so values left by an earlier test don't carry over.
    AnimationControllerTest() {
        registerGameClassFields();
        engine::ClassFields::instance().resetAll();
        auto& striker = engine.scene().createObject("Player");
        animator = &striker.addComponent<engine::Animator>(engine::Animator::strikerMachine());
        controller = &striker.addComponent<AnimationController>();
        controller->animator = animator;
    }
};

TEST_F(AnimationControllerTest, EachOperationSetsOneParameterInTheFixedOrder) {
    // Start from every other state so a parameter left over from before would show.
    for (const Case& before : kCases) {
        // The pairs include an operation following itself, so a repeated request must still show
        // all six writes in the history.
        for (const Case& c : kCases) {
            ASSERT_TRUE(controller->callOperation(before.operation));
            // Drops the writes of the preparing call, leaving only those of the operation under
            // test.
            animator->clearHistory();
            ASSERT_TRUE(controller->callOperation(c.operation)) << c.operation;

            std::vector<Write> expected;
            for (const char* name : kSetOrder)
                expected.push_back({name, std::string(name) == c.onlyTrue});
            // Copied into a vector so that one comparison covers names, values, order and number
            // of writes.
            const std::vector<Write> written(animator->history().begin(),
                                             animator->history().end());
            EXPECT_EQ(written, expected) << before.operation << " then " << c.operation;

            int trueCount = 0;
            // The history shows what was written; this checks the values the animator ends up
            // holding.
            for (const char* name : kSetOrder) trueCount += animator->getBool(name) ? 1 : 0;
            EXPECT_EQ(trueCount, 1) << c.operation;
            EXPECT_TRUE(animator->getBool(c.onlyTrue)) << c.operation;
            EXPECT_FALSE(animator->getBool("Multiplier"));
        }
    }
}

// A striker asks for the same state every frame; however the controller saves work on
// repeats, the animator must end up as if every request had been written out in full.
TEST_F(AnimationControllerTest, RepeatedRequestsLeaveTheAnimatorAsFullWritesWould) {
    // The twin has the same machine but no controller. Its parameters are written out in full for
    // each request, which makes it the reference for the controller's animator.
    auto& twin = engine.scene().createObject("Twin");
    auto* reference = &twin.addComponent<engine::Animator>(engine::Animator::strikerMachine());
    auto writeOut = [&](const char* onlyTrue) {
        for (const char* name : kSetOrder) reference->setBool(name, std::string(name) == onlyTrue);
    };
    struct Stretch {
        const char* operation;
        const char* onlyTrue;
        int times;
        bool clearAfter;   // a test clears both histories
        const char* poke;  // someone else writes this parameter true, or null
    };
    // The stretches run on without a reset, so each starts from what the last one left. After the
    // fourth, serve is poked true while backToIdle is still true; the next idle request must write
    // serve false again, though the operation has not changed. The poke of Multiplier must stay,
    // since no request writes that parameter.
    const Stretch kStretches[] = {
        {"run", "Run", 50, false, nullptr},         {"idle", "backToIdle", 3, false, nullptr},
        {"idle", "backToIdle", 40, true, nullptr},  {"idle", "backToIdle", 40, false, "serve"},
        {"idle", "backToIdle", 40, false, nullptr}, {"serve", "serve", 33, false, "Multiplier"},
        {"serve", "serve", 70, false, nullptr},
    };
    for (const Stretch& st : kStretches) {
        for (int i = 0; i < st.times; ++i) {
            ASSERT_TRUE(controller->callOperation(st.operation));
            writeOut(st.onlyTrue);
            // The whole history since the last clear is compared after every call, so a failure
            // names the first call that went astray.
            const std::vector<Write> got(animator->history().begin(), animator->history().end());
            const std::vector<Write> want(reference->history().begin(), reference->history().end());
            ASSERT_EQ(got, want) << st.operation << " call " << i;
            ASSERT_EQ(animator->stateName(), reference->stateName());
            for (const char* name : kSetOrder)
                ASSERT_EQ(animator->getBool(name), reference->getBool(name)) << name;
        }
        if (st.clearAfter) {
            animator->clearHistory();
            reference->clearHistory();
        }
        // The poke goes to both animators, so their histories stay comparable, and it lands
        // between two requests for the controller to cope with.
        if (st.poke) {
            animator->setBool(st.poke, true);
            reference->setBool(st.poke, true);
        }
    }
}

// The same with a model whose machine knows only some of the parameters (the others are
// ignored with a warning): fewer writes per request, and none at all for a machine that
// knows none of them.
TEST_F(AnimationControllerTest, RepeatedRequestsOnPartialMachinesMatchFullWrites) {
    // Knows two of the six parameters, so a run request leaves two writes, serve false and then
    // Run true, still in the fixed order.
    engine::AnimatorMachine some;
    some.parameters = {"serve", "Run"};
    some.states = {{"Idle", engine::PoseKind::Idle}, {"Run", engine::PoseKind::Run}};
    some.rules = {{"Run", "Run"}};
    engine::AnimatorMachine none;
    none.parameters = {"Multiplier"};
    none.states = {{"Idle", engine::PoseKind::Idle}};
    // Takes the warnings about the ignored parameters. It is declared before the scope that refers
    // to it and so outlives it.
    engine::LogSink log;
    engine::ScopedLogSink scoped(log);
    // The same controller and animator go through both machines, while each pass gets a new twin
    // that starts on the machine under test.
    for (const engine::AnimatorMachine& machine : {some, none}) {
        animator->setMachine(machine);
        animator->clearHistory();  // the machine changes, the history of writes stays
        auto& twin = engine.scene().createObject("Twin");
        auto* reference = &twin.addComponent<engine::Animator>(machine);
        // Each pass begins and ends with run, so the second machine arrives between two equal
        // requests: what the controller remembers from the first machine must not carry over. The
        // doubled first entry makes 80 run requests in a row.
        for (const Case& c : {kCases[2], kCases[2], kCases[0], kCases[4], kCases[2]}) {
            for (int i = 0; i < 40; ++i) {
                ASSERT_TRUE(controller->callOperation(c.operation));
                for (const char* name : kSetOrder)
                    reference->setBool(name, std::string(name) == c.onlyTrue);
                const std::vector<Write> got(animator->history().begin(),
                                             animator->history().end());
                const std::vector<Write> want(reference->history().begin(),
                                              reference->history().end());
                ASSERT_EQ(got, want) << c.operation << " call " << i;
                ASSERT_EQ(animator->stateName(), reference->stateName());
            }
        }
    }
}

TEST_F(AnimationControllerTest, ParameterNamesMatchTheEnumeration) {
    EXPECT_EQ(static_cast<int>(perameters::backToIdle), 0);
    EXPECT_EQ(static_cast<int>(perameters::Run), 6);
    const char* const names[] = {"backToIdle",   "readyToServe", "serve", "ReadyShotFromLeft",
                                 "shotFromLeft", "Multiplier",   "Run"};
    for (int v = 0; v <= 6; ++v) EXPECT_EQ(parameterName(static_cast<perameters>(v)), names[v]);
}

// Two different operations are called, yet one line is logged, so the message does not come once
// per call or per operation.
TEST_F(AnimationControllerTest, MissingAnimatorIsLoggedOnceAndChangesNothing) {
    engine::LogSink log;
    engine::ScopedLogSink scoped(log);
    controller->animator = nullptr;
    controller->run();
    controller->idle();
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("no animator"));
    // The fixture's animator is still on the striker, but the controller must not find its way to
    // it once its pointer is null.
    EXPECT_TRUE(animator->history().empty());
}

}  // namespace
}  // namespace velmora
