// Listeners of interface events: scene-wired operations by name with their argument or
// the event's value, run-time listeners, and the failures that must only be logged.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/UiEvent.h"
#include "platform/ui/UiTestSupport.h"

namespace velmora::engine {
namespace {

using testing_support::Recorder;
using testing_support::UiWorld;

// Exercises UiEvent with a Recorder as the target that writes down each operation it receives.
// Persistent listeners are stored as a target, an operation name and either a fixed argument or a
// request for the event's value; run-time listeners are callables. Most tests call invoke
// directly, while the last one reaches the event through a button and a simulated tap.
TEST(UiEvent, PersistentListenerCallsTheNamedOperationWithItsArgument) {
    UiWorld w;
    GameObject& target = w.scene().createObject("GameManager");
    Recorder& r = target.addComponent<Recorder>();
    const struct {
        const char* operation;
        OpArg argument;
        const char* expected;
    } cases[] = {
        {"Ping", {}, "Ping"},
        {"TakeInt", 3, "int:3"},
        {"TakeFloat", 0.5f, "float:0.500000"},
        {"TakeString", std::string("friendlypress"), "text:friendlypress"},
        {"TakeObject", &target, "object:GameManager"},
    };
    for (const auto& c : cases) {
        // The Recorder is shared by the cases while the event is new for each, so earlier calls
        // must be dropped.
        r.calls.clear();
        UiEvent e;
        e.addPersistent(&r, c.operation, c.argument);
        // A value is passed on purpose: a listener with a fixed argument must ignore it, and Ping
        // must still run without one.
        e.invoke(std::string("event value, not passed"));
        EXPECT_EQ(r.calls, std::vector<std::string>{c.expected}) << c.operation;
    }
}

TEST(UiEvent, WithValueListenersGetTheEventsValueInOrder) {
    UiWorld w;
    Recorder& r = w.scene().createObject("Target").addComponent<Recorder>();
    UiEvent e;
    std::vector<std::string> order;
    // Takes no parameter, so it runs whatever value the event carries; the value listener further
    // down receives it as an OpArg.
    e.addListener([&] { order.push_back("runtime"); });
    e.addPersistentWithValue(&r, "TakeString");
    e.addValueListener(
        [&](const OpArg& v) { order.push_back("value " + Operations::asString(v)); });
    e.addPersistent(&r, "Ping");
    e.invoke(std::string("Zoe"));
    EXPECT_EQ(r.calls, (std::vector<std::string>{"text:Zoe", "Ping"}));
    EXPECT_EQ(order, (std::vector<std::string>{"runtime", "value Zoe"}))
        << "run-time ones after persistent ones";
    // Two persistent plus two run-time listeners.
    EXPECT_EQ(e.listenerCount(), 4u);

    // A copy (instantiate) keeps the scene's wiring only.
    UiEvent copy = e;
    EXPECT_EQ(copy.listenerCount(), 2u);
    // Clears the run-time listeners only; the two wired ones stay, just as they do in a copy.
    e.removeAllListeners();
    EXPECT_EQ(e.persistent().size(), 2u);
}

TEST(UiEvent, FailuresAreLoggedAndTheRestStillRuns) {
    UiWorld w;
    GameObject& gone = w.scene().createObject("Gone");
    Recorder& dead = gone.addComponent<Recorder>();
    Recorder& r = w.scene().createObject("Alive").addComponent<Recorder>();
    UiEvent e;
    // Three listeners fail in three ways: a destroyed target, an unknown name and an exception.
    // The working one is added last, so "after" is recorded only if none of them stops the invoke.
    e.addPersistent(&dead, "Ping");
    e.addPersistent(&r, "NoSuchOperation");
    e.addListener([] { throw std::runtime_error("listener broke"); });
    e.addListener([&] { r.calls.push_back("after"); });
    // Destroyed after wiring, so the event has to notice at invoke time that its target is gone.
    w.scene().destroy(gone);
    w.frame();
    e.invoke();
    EXPECT_EQ(r.calls, std::vector<std::string>{"after"});
    EXPECT_TRUE(w.log.contains("listener 'Ping' skipped: its target is gone"));
    EXPECT_TRUE(w.log.contains("no operation 'NoSuchOperation' on Alive"));
    EXPECT_TRUE(w.log.contains("listener broke"));
}

TEST(UiEvent, SceneWiredButtonCallsTheOperationThroughTheRealPointerPath) {
    UiWorld w;
    GameObject& canvas = w.canvas();
    Recorder& r = w.scene().createObject("GameManager").addComponent<Recorder>();
    Button& b = w.button(canvas, "friendly_btn", {640, 360});
    b.onClick.addPersistent(&r, "TakeString", std::string("friendlypress"));
    const std::optional<Vec2> centre = w.ui.screenCenter(b.gameObject());
    // The centre is optional and must hold a value before it is dereferenced for the tap.
    ASSERT_TRUE(centre);
    w.tap(*centre);
    EXPECT_EQ(r.calls, std::vector<std::string>{"text:friendlypress"});
}

}  // namespace
}  // namespace velmora::engine
