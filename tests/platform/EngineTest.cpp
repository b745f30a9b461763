// The engine's frame contract: hook order, lifecycle of objects created mid-frame, time
// scale, scene loads and persistence.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Assert.h"
#include "platform/Behaviour.h"
#include "platform/Collider.h"
#include "platform/ComponentCache.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Rigidbody.h"

namespace velmora::engine {
namespace {

// Drives an Engine frame by frame through advance and checks what its behaviours, references,
// scenes and modules saw. Most tests let components or modules append to one shared journal, then
// compare it with the expected lines, so the order across objects is tested along with the calls.
// Journals are often cleared after setup so that waking and starting do not blur the frame under
// test. This frame length is shorter than the 0.02 s physics step, so some frames run no step;
// tests that need exactly one step per frame pass a longer time instead.
constexpr float kFrame = 1.0f / 60.0f;

// Records every hook it receives into a shared journal.
class Recorder : public Behaviour {
    VELMORA_COMPONENT_NOCOPY(Recorder)
public:
    explicit Recorder(std::vector<std::string>* journal, std::string tag = "r")
        : journal_(journal), tag_(std::move(tag)) {}
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    // Notes itself before running the callback, so whatever the callback causes appears after this
    // update in the journal.
    void update() override {
        note("update");
        if (onUpdate) onUpdate();
    }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    // Registers the names by which invoke can call these methods; the tests schedule "ping" this
    // way.
    void exposeOperations(Operations& ops) override {
        ops.add("ping", this, &Recorder::ping);
        ops.add("count", this, &Recorder::count);
    }
    void ping() { note("ping"); }
    void count(int n) { note("count " + std::to_string(n)); }
    std::function<void()> onUpdate;

private:
    void note(const std::string& hook) { journal_->push_back(tag_ + "." + hook); }
    // Not owned. Several recorders may point at the same vector, which is what makes the order
    // between objects visible.
    std::vector<std::string>* journal_;
    std::string tag_;
};

TEST(EngineFrame, HooksRunInTheDocumentedOrder) {
    Engine engine;
    std::vector<std::string> journal;
    auto& rec = engine.scene().createObject("A").addComponent<Recorder>(&journal);
    // A zero delay still waits for the frame: the ping is expected after update and before
    // lateUpdate. Had it run at once, the clear below would have dropped it and the comparison
    // would fail.
    rec.invoke("ping", 0.0f);
    journal.clear();
    // Exactly one physics step in a 0.02 s frame.
    engine.advance(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.start", "r.fixedUpdate", "r.update", "r.ping",
                                                 "r.lateUpdate"}));
}

TEST(EngineFrame, ObjectCreatedMidFrameWakesAtOnceAndStartsNextFrame) {
    Engine engine;
    std::vector<std::string> journal;
    auto& spawner = engine.scene().createObject("Spawner").addComponent<Recorder>(&journal, "s");
    bool spawned = false;
    // The flag limits the callback to one child; without it the second frame would create another
    // and disturb the counts.
    spawner.onUpdate = [&] {
        if (spawned) return;
        spawned = true;
        engine.scene().createObject("Child").addComponent<Recorder>(&journal, "c");
    };
    engine.advance(kFrame);  // s.start, s.update -> c.awake, c.onEnable ; s.lateUpdate
    // The child wakes inside the spawner's update, hence before s.lateUpdate, but gets no start or
    // update of its own yet. No fixedUpdate appears because 1/60 s is less than one 0.02 s step.
    EXPECT_EQ(journal, (std::vector<std::string>{"s.awake", "s.onEnable", "s.start", "s.update",
                                                 "c.awake", "c.onEnable", "s.lateUpdate"}));
    journal.clear();
    engine.advance(kFrame);
    // The child starts before its first update and each hook runs once.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c.start"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c.update"), 1);
    EXPECT_LT(std::find(journal.begin(), journal.end(), "c.start"),
              std::find(journal.begin(), journal.end(), "c.update"));
}

TEST(EngineFrame, ObjectsBuiltForASceneWakeOnlyWhenTheSceneGoesLive) {
    Engine engine;
    std::vector<std::string> journal;
    int fieldSeenAtAwake = -1;
    struct Probe : Behaviour {
        VELMORA_COMPONENT_NOCOPY(Probe)
    public:
        int field = 0;
        int* seen = nullptr;
        // Dereferences seen, which the builder sets only after addComponent has returned, so
        // waking any earlier would read a null pointer.
        void awake() override { *seen = field; }
    };
    engine.registerScene("Court", [&](Scene& s) {
        auto& p = s.createObject("Probe").addComponent<Probe>();
        p.seen = &fieldSeenAtAwake;
        p.field = 7;  // set by the builder after addComponent, as scene fields are
    });
    // Called between frames, the load is complete when it returns: the check below needs no
    // advance for awake to have run.
    engine.loadScene("Court");
    EXPECT_EQ(fieldSeenAtAwake, 7);
}

TEST(EngineFrame, TimeScaleZeroFreezesPhysicsDelaysAndSequencesButNotUpdates) {
    Engine engine;
    std::vector<std::string> journal;
    auto& rec = engine.scene().createObject("A").addComponent<Recorder>(&journal);
    engine.advance(kFrame);
    rec.invoke("ping", 0.1f);
    bool sequenceDone = false;
    // The flag is passed as a parameter and not captured. Parameters are copied into the
    // coroutine's frame, while captures would live in the temporary lambda, which is gone by the
    // time the sequence resumes.
    rec.startSequence([](bool* done) -> Sequence {
        co_await seconds(0.1);
        *done = true;
    }(&sequenceDone));
    engine.time().timeScale = 0.0f;
    journal.clear();
    // One second of real time at scale zero, ten times the 0.1 s both the ping and the sequence
    // wait for.
    for (int i = 0; i < 60; ++i) engine.advance(kFrame);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.update"), 60);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.fixedUpdate"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.ping"), 0);
    EXPECT_FALSE(sequenceDone);
    // Real time ignores the scale: one frame before the freeze and 60 during it make 61/60 s.
    EXPECT_NEAR(engine.time().realtimeSinceStartup, 61.0 / 60.0, 1e-4);
    engine.time().timeScale = 1.0f;
    // Seven frames give about 0.117 s of game time. Six would land on 0.1 s itself, where rounding
    // could decide the result.
    for (int i = 0; i < 7; ++i) engine.advance(kFrame);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.ping"), 1);
    EXPECT_TRUE(sequenceDone);
}

TEST(EngineFrame, PhysicsStepsFollowGameTimeWithACap) {
    Engine engine;
    std::vector<std::string> journal;
    engine.scene().createObject("A").addComponent<Recorder>(&journal);
    // Counts the steps since the journal was last cleared, so each part below starts from zero.
    auto steps = [&] { return std::count(journal.begin(), journal.end(), "r.fixedUpdate"); };
    for (int i = 0; i < 60; ++i) engine.advance(kFrame);
    EXPECT_EQ(steps(), 50);  // one second at 0.02 s
    journal.clear();
    engine.time().timeScale = 0.5f;
    for (int i = 0; i < 60; ++i) engine.advance(kFrame);
    // 60 frames at half scale make 0.5 s of game time, and 0.5 / 0.02 = 25 steps.
    EXPECT_EQ(steps(), 25);
    journal.clear();
    engine.time().timeScale = 1.0f;
    // A quarter second would hold 12 whole steps of 0.02 s, so the check uses the engine's own cap
    // as an upper bound. The clamp also applies to unscaledDeltaTime, which therefore does not
    // report the full 10 seconds.
    engine.advance(10.0f);  // clamped to a quarter second, then capped
    EXPECT_LE(steps(), Engine::kMaxPhysicsStepsPerFrame);
    EXPECT_NEAR(engine.time().unscaledDeltaTime, GameTime::kMaxFrameTime, 1e-6);
}

TEST(EngineLifecycle, HidingStopsSequencesAndCallsDisableOnceShowingEnablesAgain) {
    Engine engine;
    std::vector<std::string> journal;
    auto& parent = engine.scene().createObject("Parent");
    auto& child = engine.scene().createObject("Child", &parent);
    auto& rec = child.addComponent<Recorder>(&journal);
    int ticks = 0;
    // Never finishes by itself, so ticks keeps rising for as long as the sequence is resumed; a
    // count that stands still shows it was stopped.
    rec.startSequence([](int* t) -> Sequence {
        for (;;) {
            ++*t;
            co_await nextFrame();
        }
    }(&ticks));
    engine.advance(kFrame);
    journal.clear();
    parent.setActive(false);
    // Hiding what is already hidden changes nothing and must not send a second onDisable.
    parent.setActive(false);
    // Hiding the parent leaves the child's own flag alone; only the state derived through the
    // hierarchy turns false.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    const int before = ticks;
    engine.advance(kFrame);
    EXPECT_EQ(ticks, before);
    parent.setActive(true);
    // Both hooks come straight from setActive, with no frame needed after showing. There is no
    // second start or awake, since the behaviour had already started.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.onDisable", "r.onEnable"}));
}

TEST(EngineLifecycle, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesReferences) {
    Engine engine;
    std::vector<std::string> journal;
    auto& obj = engine.scene().createObject("Doomed");
    auto& rec = obj.addComponent<Recorder>(&journal);
    Ref<GameObject> ref(&obj);
    Ref<Recorder> recRef(&rec);
    engine.advance(kFrame);
    // The object destroys itself from its own update. Deferral keeps it, and the callback being
    // run, alive until the frame is done, which is why lateUpdate still follows.
    rec.onUpdate = [&] { engine.scene().destroy(obj); };
    journal.clear();
    engine.advance(kFrame);
    // The second frame brings the total to about 0.033 s, enough for one physics step. It is
    // removed because only the order from update onwards matters here.
    std::erase(journal, "r.fixedUpdate");
    EXPECT_EQ(journal,
              (std::vector<std::string>{"r.update", "r.lateUpdate", "r.onDisable", "r.onDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(recRef);
    // Going through an empty reference throws instead of dereferencing null.
    EXPECT_THROW(ref->name(), MissingReference);
    EXPECT_EQ(engine.scene().find("Doomed"), nullptr);
}

// A reference follows its target through copies, upcasts and moves, and is empty once the
// target is destroyed or its memory is gone with the scene it lived in.
TEST(EngineLifecycle, ReferencesAreEmptyOnceTheirTargetIsGoneHoweverTheyWereMade) {
    Engine engine;
    engine.registerScene("Other", [](Scene& scene) { scene.createObject("Elsewhere"); });
    std::vector<std::string> journal;
    auto& obj = engine.scene().createObject("First");
    auto& rec = obj.addComponent<Recorder>(&journal);
    const Ref<Recorder> direct(&rec);
    // Built from another reference of a derived type, not from the raw pointer, so the link to the
    // target has to survive the conversion.
    const Ref<Behaviour> upcast(direct);
    Ref<Recorder> copied = direct;
    Ref<Recorder> moved = std::move(copied);
    Ref<GameObject> object(&obj);
    Ref<GameObject> cleared(&obj);
    cleared.reset();
    EXPECT_EQ(direct.get(), &rec);
    EXPECT_EQ(upcast.get(), static_cast<Behaviour*>(&rec));
    EXPECT_EQ(moved.get(), &rec);
    EXPECT_EQ(copied.get(), nullptr);  // NOLINT: the moved-from reference is empty
    EXPECT_EQ(object.get(), &obj);
    EXPECT_EQ(cleared.get(), nullptr);

    // Nothing calls destroy on "First"; it goes because the new scene replaces the old one. From
    // here on obj and rec must not be used, only the references to them.
    engine.loadScene("Other");
    engine.advance(kFrame);
    ASSERT_NE(engine.scene().find("Elsewhere"), nullptr);
    EXPECT_EQ(direct.get(), nullptr);
    EXPECT_EQ(moved.get(), nullptr);
    EXPECT_EQ(upcast.get(), nullptr);
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_THROW(object->name(), MissingReference);
}

TEST(EngineLifecycle, DestroyAfterADelayUsesGameTime) {
    Engine engine;
    auto& obj = engine.scene().createObject("Copy");
    engine.scene().destroy(obj, 0.5f);
    // 29 frames are about 0.483 s, just short of the 0.5 s delay; the next frame reaches it and
    // the object is gone when that frame returns.
    for (int i = 0; i < 29; ++i) engine.advance(kFrame);
    EXPECT_NE(engine.scene().find("Copy"), nullptr);
    engine.advance(kFrame);
    EXPECT_EQ(engine.scene().find("Copy"), nullptr);
}

TEST(EngineLifecycle, AHookThatThrowsIsLoggedAndTheFrameGoesOn) {
    LogSink sink;
    ScopedLogSink scoped(sink);
    Engine engine;
    std::vector<std::string> journal;
    auto& bad = engine.scene().createObject("Bad").addComponent<Recorder>(&journal, "bad");
    engine.scene().createObject("Good").addComponent<Recorder>(&journal, "good");
    Ref<GameObject> missing;
    // The reference is empty, so the arrow throws MissingReference from inside update. "Good" was
    // created later, so its update shows that the engine carried on with the remaining behaviours.
    bad.onUpdate = [&] { (void)missing->name(); };
    engine.advance(kFrame);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "good.update"), journal.end());
    // The log names the object, the component's class and the hook, in that order.
    EXPECT_TRUE(sink.contains("exception in Bad.Recorder.update"));
}

int gNestedFrames = 0;
// The arguments do not matter here; the test needs only the number of failures, and resets the
// counter itself.
void countNestedFrame(const char*, const char*, const char*, int) { ++gNestedFrames; }

TEST(EngineLifecycle, AFrameStartedFromInsideAFrameAssertsAndRunsNothing) {
    gNestedFrames = 0;
    // Needed before the nested call: the default handler would stop a debug build at the assert.
    const ScopedAssertHandler counting(countNestedFrame);
    Engine engine;
    std::vector<std::string> journal;
    auto& r = engine.scene().createObject("Eager").addComponent<Recorder>(&journal, "r");
    engine.advance(kFrame);
    // Set after the first frame, so the nested call is attempted once, in the second.
    r.onUpdate = [&] { engine.advance(kFrame); };
    engine.advance(kFrame);
    EXPECT_EQ(gNestedFrames, 1);
    // The refused frame leaves no trace: two outer frames give a frame count of 2 and two updates.
    EXPECT_EQ(engine.time().frameCount, 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.update"), 2);
}

TEST(EngineScenes, LoadReplacesObjectsButKeepsPersistentOnes) {
    Engine engine;
    std::vector<std::string> journal;
    engine.registerScene("Boot", [&](Scene& s) {
        auto& services = s.createObject("Services");
        services.addComponent<Recorder>(&journal, "svc");
        // Marks the object that must outlive the next load; "Splash" is left unmarked as the
        // counterpart that must disappear.
        s.markPersistent(services);
        s.createObject("Splash");
    });
    engine.registerScene("ZadUdevev", [&](Scene& s) { s.createObject("Court"); });
    engine.loadScene("Boot");
    engine.advance(kFrame);
    auto& svc = *engine.scene().find("Services")->getComponent<Recorder>();
    // Requests the load in the middle of an update, then drops itself so that later frames do not
    // request it again.
    svc.onUpdate = [&] {
        engine.loadScene("ZadUdevev");
        svc.onUpdate = nullptr;
    };
    engine.advance(kFrame);
    // A load asked for during the frame has taken effect by the time advance returns.
    EXPECT_EQ(engine.scene().name(), "ZadUdevev");
    EXPECT_NE(engine.scene().find("Services"), nullptr);
    EXPECT_NE(engine.scene().find("Court"), nullptr);
    EXPECT_EQ(engine.scene().find("Splash"), nullptr);
    // Surviving a load is not a new life: the service woke in "Boot" and is not woken again in the
    // next scene.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "svc.awake"), 1);
}

// Asking for a scene nobody registered is reported through the log, not thrown to the caller.
TEST(EngineScenes, UnknownSceneIsLogged) {
    LogSink sink;
    ScopedLogSink scoped(sink);
    Engine engine;
    engine.loadScene("Nowhere");
    EXPECT_TRUE(sink.contains("no scene named 'Nowhere'"));
}

TEST(EngineScenes, InstantiateCopiesTheHierarchyAndItsSettings) {
    Engine engine;
    struct Marker : Behaviour {
        // Not the NOCOPY form used by the recorders, because instantiate has to copy this
        // component together with its value.
        VELMORA_COMPONENT(Marker)
    public:
        int value = 0;
    };
    auto& tmpl = engine.scene().createObject("Cannonball");
    tmpl.addComponent<Marker>().value = 3;
    engine.scene().createObject("Feathers", &tmpl).transform().setLocalPosition({0, 0, -0.1f});
    auto& copy = engine.scene().instantiate(tmpl, {1, 2, 3}, Quat::identity());
    EXPECT_EQ(copy.name(), "Cannonball");
    ASSERT_NE(copy.getComponent<Marker>(), nullptr);
    EXPECT_EQ(copy.getComponent<Marker>()->value, 3);
    ASSERT_EQ(copy.children().size(), 1u);
    const Vec3 p = copy.children()[0]->transform().position();
    // The child keeps its local offset under the copied root: 3 + (-0.1) = 2.9, with no rotation
    // to turn it.
    EXPECT_NEAR(p.z, 2.9f, 1e-5f);
    // The template stays in the scene beside its copy, so both are found under the name.
    EXPECT_EQ(engine.scene().findAll("Cannonball").size(), 2u);
}

// The per-frame lookups keep their answers while the scene's make-up stands: a component
// attached later, another object asked, a copy, and a destroyed owner are all seen at once.
TEST(EngineScenes, KeptLookupsFollowTheScene) {
    Engine engine;
    struct Marker : Behaviour {
        VELMORA_COMPONENT(Marker)
    public:
        int value = 0;
    };
    Scene& scene = engine.scene();
    GameObject& a = scene.createObject("A");
    GameObject& b = scene.createObject("B");
    ComponentCache<Marker> kept;
    // Asks before anything is attached, so that "none" is an answer the cache may have kept;
    // attaching the marker next must replace it.
    EXPECT_EQ(kept.get(a), nullptr);
    Marker& onA = a.addComponent<Marker>();
    EXPECT_EQ(kept.get(a), &onA);
    EXPECT_EQ(kept.get(b), nullptr);
    Marker& onB = b.addComponent<Marker>();
    EXPECT_EQ(kept.get(b), &onB);
    // Back to the first object after asking about the second: an answer kept for one owner must
    // not be given for another.
    EXPECT_EQ(kept.get(a), &onA);
    GameObject& copy = scene.instantiate(a, {}, Quat::identity());
    Marker* copied = kept.get(copy);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, &onA);
    // A destroyed owner: a component someone still holds reads destroyed once it is gone.
    const std::shared_ptr<Component> heldB = onB.shared_from_this();
    // Destruction waits for the frame, so the advance has to come before the checks. The held
    // shared pointer keeps the component's memory valid, so its destroyed flag can still be read
    // afterwards.
    scene.destroy(b);
    engine.advance(kFrame);
    EXPECT_TRUE(heldB->isDestroyed());
    EXPECT_FALSE(onA.isDestroyed());
    // Taken while the marker is alive, since onA itself cannot be used once its owner is
    // destroyed.
    Ref<Marker> toA(&onA);
    scene.destroy(a);
    engine.advance(kFrame);
    EXPECT_EQ(toA.get(), nullptr);
}

// Modules are found by type, and a module added later is found too.
TEST(EngineScenes, ModulesAreFoundByTypeAfterEveryAddition) {
    struct First : EngineModule {};
    struct Second : EngineModule {};
    Engine engine;
    EXPECT_EQ(engine.module<Second>(), nullptr);
    First& first = engine.addModule<First>();
    EXPECT_EQ(engine.module<First>(), &first);
    // The second miss for this type, now with another module present. Neither miss may be
    // remembered once Second is added.
    EXPECT_EQ(engine.module<Second>(), nullptr);
    Second& second = engine.addModule<Second>();
    EXPECT_EQ(engine.module<Second>(), &second);
    EXPECT_EQ(engine.module<First>(), &first);
}

// A behaviour starts at the first hook point after it can: shown, enabled, or both, whatever
// else was shown or hidden meanwhile; showing behaviours that already started starts nothing.
TEST(EngineLifecycle, WaitingBehavioursStartOnceTheyCanWhateverElseChanged) {
    Engine engine;
    std::vector<std::string> journal;
    GameObject& hidden = engine.scene().createObject("hidden");
    // Hidden before the recorder is attached, so this behaviour is waiting from the outset.
    hidden.setActive(false);
    auto& waiting = hidden.addComponent<Recorder>(&journal, "w");
    GameObject& shown = engine.scene().createObject("shown");
    shown.addComponent<Recorder>(&journal, "s");
    auto& off = shown.addComponent<Recorder>(&journal, "o");
    // Disabled before any frame has run, on an object that is shown: it waits for its own switch,
    // not the object's.
    off.setEnabled(false);
    engine.advance(kFrame);
    // The journal is not cleared in this test, so a count of 1 later on also proves that nothing
    // started twice.
    auto started = [&journal](const std::string& tag) {
        return std::count(journal.begin(), journal.end(), tag + ".start");
    };
    EXPECT_EQ(started("s"), 1);
    EXPECT_EQ(started("w"), 0);
    EXPECT_EQ(started("o"), 0);
    // The started one hidden and shown again: the waiting ones still wait.
    shown.setActive(false);
    // Showing the object again must neither restart "s" nor carry along "o", which is still
    // disabled on the same object.
    shown.setActive(true);
    engine.advance(kFrame);
    EXPECT_EQ(started("s"), 1);
    EXPECT_EQ(started("w"), 0);
    EXPECT_EQ(started("o"), 0);
    // Enabled, then shown: each starts in the frame after.
    off.setEnabled(true);
    engine.advance(kFrame);
    EXPECT_EQ(started("o"), 1);
    EXPECT_EQ(started("w"), 0);
    hidden.setActive(true);
    engine.advance(kFrame);
    EXPECT_EQ(started("w"), 1);
    EXPECT_TRUE(waiting.isActiveAndEnabled());
    // Shown while disabled: it waits for the enable.
    GameObject& late = engine.scene().createObject("late");
    late.setActive(false);
    auto& lateOne = late.addComponent<Recorder>(&journal, "l");
    // Held back twice, by the hidden object and by its own switch. Lifting only the first must not
    // start it.
    lateOne.setEnabled(false);
    engine.advance(kFrame);
    late.setActive(true);
    engine.advance(kFrame);
    EXPECT_EQ(started("l"), 0);
    lateOne.setEnabled(true);
    engine.advance(kFrame);
    EXPECT_EQ(started("l"), 1);
}

// Modules that leave a phase to the base are dropped from it; the others keep every call
// of every frame, in joining order, also a module that joins after some were dropped.
TEST(EngineScenes, ModulesKeepTheirPhasesInJoiningOrder) {
    // Shared by the local modules through a pointer, so lines from different modules land in one
    // order.
    struct Journal {
        std::vector<std::string> lines;
    } journal;
    struct InputOnly : EngineModule {
        explicit InputOnly(Journal* j) : j_(j) {}
        void inputPhase(Engine&) override { j_->lines.push_back("a.input"); }
        Journal* j_;
    };
    // Overrides no phase. One is added first and another last, so dropping them must not disturb
    // the modules between them.
    struct Nothing : EngineModule {};
    struct StepAndEnd : EngineModule {
        StepAndEnd(Journal* j, std::string tag) : j_(j), tag_(std::move(tag)) {}
        void physicsStep(Engine&, float) override { j_->lines.push_back(tag_ + ".step"); }
        void endFrame(Engine&) override { j_->lines.push_back(tag_ + ".end"); }
        Journal* j_;
        std::string tag_;
    };
    Engine engine;
    engine.addModule<Nothing>();
    engine.addModule<InputOnly>(&journal);
    engine.addModule<StepAndEnd>(&journal, "c");
    engine.addModule<Nothing>();
    const std::vector<std::string> oneFrame{"a.input", "c.step", "c.end"};
    for (int frame = 0; frame < 3; ++frame) {
        journal.lines.clear();
        // A frame exactly one fixed step long, so physicsStep is expected once in each.
        engine.advance(GameTime::kFixedDeltaTime);
        EXPECT_EQ(journal.lines, oneFrame) << "frame " << frame;
    }
    engine.addModule<StepAndEnd>(&journal, "d");
    engine.addModule<InputOnly>(&journal);
    for (int frame = 0; frame < 2; ++frame) {
        journal.lines.clear();
        engine.advance(GameTime::kFixedDeltaTime);
        // Phases come first and joining order second: both input lines precede the steps, and
        // within a phase "c" stays ahead of "d". The second InputOnly writes the same text as the
        // first, hence "a.input" twice.
        EXPECT_EQ(journal.lines, (std::vector<std::string>{"a.input", "a.input", "c.step", "d.step",
                                                           "c.end", "d.end"}))
            << "frame " << frame;
    }
}

// A class's own hooks are known from its declaration: what it leaves to Behaviour is never
// visited, what it or any base between overrides is called every frame.
struct OnlyUpdate : Behaviour {
    VELMORA_COMPONENT_NOCOPY(OnlyUpdate)
public:
    void update() override { ++updates; }
    int updates = 0;
};
// Overrides lateUpdate and inherits update from OnlyUpdate, so it tests that an override in a base
// between it and Behaviour counts as its own.
struct LateToo : OnlyUpdate {
    VELMORA_COMPONENT_NOCOPY(LateToo)
public:
    void lateUpdate() override { ++lates; }
    int lates = 0;
};
struct Plain : Behaviour {
    VELMORA_COMPONENT_NOCOPY(Plain)
};
// Each bit set is a hook the class leaves alone. Plain has all four, 15; OnlyUpdate gives 13, so
// update is the 2; LateToo gives 9, so lateUpdate is the 4, with the inherited update still
// missing from the mask.
static_assert(hooksLeftToBehaviour<OnlyUpdate>() == 1u + 4u + 8u);
static_assert(hooksLeftToBehaviour<LateToo>() == 1u + 8u);
static_assert(hooksLeftToBehaviour<Plain>() == 1u + 2u + 4u + 8u);

TEST(EngineHooks, InheritedOverridesAreCalledAndUnusedHooksSkipped) {
    Engine engine;
    auto& late = engine.scene().createObject("late").addComponent<LateToo>();
    engine.scene().createObject("plain").addComponent<Plain>();
    for (int i = 0; i < 3; ++i) engine.advance(kFrame);
    EXPECT_EQ(late.updates, 3);
    EXPECT_EQ(late.lates, 3);
    // One list for each of the four hooks; a class that overrides none of them may appear in none.
    for (int hook = 0; hook < 4; ++hook)
        for (const Behaviour* b : engine.scene().hookList(hook))
            EXPECT_NE(b->typeName(), "Plain") << "hook list " << hook;
}

// Behaviours only for eyes are left out of every hook while nobody watches, and take their
// place in creation order again as soon as somebody does; one destroyed meanwhile is gone.
struct Looks : Behaviour {
    VELMORA_COMPONENT_NOCOPY(Looks)
public:
    // The flag is set per object, so one class can stand for both kinds of behaviour in the same
    // scene.
    Looks(std::vector<std::string>* journal, std::string tag, bool forEyes)
        : journal_(journal), tag_(std::move(tag)), forEyes_(forEyes) {}
    bool onlyForEyes() const override { return forEyes_; }
    void fixedUpdate() override { journal_->push_back(tag_ + ".fixed"); }
    void update() override { journal_->push_back(tag_ + ".update"); }
    void lateUpdate() override { journal_->push_back(tag_ + ".late"); }

private:
    std::vector<std::string>* journal_;
    std::string tag_;
    bool forEyes_;
};

TEST(EngineHooks, BehavioursOnlyForEyesWaitWhileNobodyWatches) {
    Engine engine;
    std::vector<std::string> journal;
    engine.scene().createObject("a").addComponent<Looks>(&journal, "a", false);
    GameObject& crowd = engine.scene().createObject("b");
    crowd.addComponent<Looks>(&journal, "b", true);
    engine.scene().createObject("c").addComponent<Looks>(&journal, "c", false);
    engine.scene().createObject("d").addComponent<Looks>(&journal, "d", true);
    // Runs one frame with a single physics step and returns a copy of only that frame's lines.
    auto frame = [&] {
        journal.clear();
        engine.advance(GameTime::kFixedDeltaTime);
        return journal;
    };
    using Lines = std::vector<std::string>;
    // Every behaviour gets one hook before the next hook begins, in creation order. The two that
    // are only for eyes sit second and last, so putting them back in the wrong place would show.
    const Lines watched{"a.fixed",  "b.fixed",  "c.fixed", "d.fixed", "a.update", "b.update",
                        "c.update", "d.update", "a.late",  "b.late",  "c.late",   "d.late"};
    const Lines unwatched{"a.fixed", "c.fixed", "a.update", "c.update", "a.late", "c.late"};
    EXPECT_EQ(frame(), watched);
    engine.setPresenting(false);
    EXPECT_EQ(frame(), unwatched);
    // A second unwatched frame, to show that the state lasts and not just the frame of the switch.
    EXPECT_EQ(frame(), unwatched);
    engine.setPresenting(true);
    EXPECT_EQ(frame(), watched);
    engine.setPresenting(false);
    // Destroyed while it is left out of the hooks, so it must also vanish from whatever is put
    // back later: "d" returns below, "b" does not.
    engine.scene().destroy(crowd);
    EXPECT_EQ(frame(), unwatched);
    engine.setPresenting(true);
    EXPECT_EQ(frame(), (Lines{"a.fixed", "c.fixed", "d.fixed", "a.update", "c.update", "d.update",
                              "a.late", "c.late", "d.late"}));
}

// The scene tells behaviours from other components by asking each one (no cast): every kind
// answers as a cast would, and a hidden behaviour of any depth hears it is hidden and shown.
TEST(EngineHooks, EveryComponentSaysWhetherItIsABehaviour) {
    Engine engine;
    GameObject& o = engine.scene().createObject("o");
    std::vector<std::string> journal;
    // Mixes classes directly below Behaviour, one two levels below it, and physics components, so
    // both answers can occur.
    const std::vector<Component*> components{
        &o.addComponent<Recorder>(&journal), &o.addComponent<LateToo>(), &o.addComponent<Plain>(),
        &o.addComponent<BoxCollider>(), &o.addComponent<Rigidbody>()};
    for (Component* c : components) {
        EXPECT_EQ(c->asBehaviour(), dynamic_cast<Behaviour*>(c)) << c->typeName();
        // The const overload is a separate function and is checked on its own.
        const Component& k = *c;
        EXPECT_EQ(k.asBehaviour(), dynamic_cast<const Behaviour*>(&k)) << c->typeName();
    }
    engine.advance(kFrame);
    journal.clear();
    o.setActive(false);
    o.setActive(true);
    // Only the recorder writes to the journal. The frame before the clear has already started it,
    // so hiding and showing leave just these two lines.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.onDisable", "r.onEnable"}));
}

}  // namespace
}  // namespace velmora::engine
