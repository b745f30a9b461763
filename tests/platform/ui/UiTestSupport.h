#pragma once
// A small world for the interface tests: an engine with the UiSystem and a screen of a
// chosen size, helpers to build canvases and elements, to queue touches and mouse
// presses and run frames, and a behaviour that records the operations it is called with.
#include <memory>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace velmora::engine::testing_support {

// Records each named operation it is called with ("Ping", "int:3", "text:Zoë", ...).
class Recorder : public Behaviour {
    VELMORA_COMPONENT(Recorder)

public:
    std::vector<std::string> calls;
    // Extra no-argument operations, each recorded under its own name.
    std::vector<std::string> extraNames;

    void exposeOperations(Operations& ops) override {
        ops.addFunction("Ping", [this] { calls.push_back("Ping"); });
        ops.add("TakeInt", this, &Recorder::takeInt);
        ops.add("TakeFloat", this, &Recorder::takeFloat);
        ops.add("TakeString", this, &Recorder::takeString);
        ops.add("TakeObject", this, &Recorder::takeObject);
        for (const std::string& n : extraNames)
            ops.addFunction(n, [this, n] { calls.push_back(n); });
    }
    void takeInt(int v) { calls.push_back("int:" + std::to_string(v)); }
    void takeFloat(float v) { calls.push_back("float:" + std::to_string(v)); }
    void takeString(const std::string& s) { calls.push_back("text:" + s); }
    void takeObject(GameObject* o) {
        calls.push_back("object:" + (o ? o->name() : std::string("null")));
    }
};

inline Engine::Options screen(int width, int height) {
    Engine::Options o;
    o.device.screenWidth = width;
    o.device.screenHeight = height;
    return o;
}

class UiWorld {
public:
    explicit UiWorld(int width = 1280, int height = 720)
        : engine(screen(width, height)), ui(engine.addModule<UiSystem>()) {}

    Scene& scene() { return engine.scene(); }

    GameObject& canvas(const std::string& name = "Canvas", int sortOrder = 0) {
        GameObject& o = scene().createObject(name);
        o.addComponent<Canvas>().sortOrder = sortOrder;
        return o;
    }
    // An element anchored (with its pivot) at `anchor` of the parent, `position` from there.
    GameObject& element(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                        Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
        GameObject& o = scene().createObject(name, &parent);
        o.addComponent<RectTransform>().place(anchor, pivot, position, size);
        return o;
    }
    // An element with an image and a button, centred at `center` (canvas units from the
    // canvas's bottom left corner, with anchors at the bottom left).
    Button& button(GameObject& parent, const std::string& name, Vec2 center,
                   Vec2 size = {100.0f, 60.0f}) {
        GameObject& o = element(parent, name, {0.0f, 0.0f}, center, size);
        o.addComponent<Image>();
        return o.addComponent<Button>();
    }
    // A counter that each click of `b` raises.
    int& countClicks(Button& b) {
        counters_.push_back(std::make_unique<int>(0));
        int& n = *counters_.back();
        b.onClick.addListener([&n] { ++n; });
        return n;
    }

    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine.advance(1.0f / 60.0f);
    }
    void touch(TouchPhase phase, Vec2 at, int finger = 0) {
        engine.input().queueTouch(finger, phase, at);
        frame();
    }
    void down(Vec2 at, int finger = 0) { touch(TouchPhase::Began, at, finger); }
    void move(Vec2 at, int finger = 0) { touch(TouchPhase::Moved, at, finger); }
    void up(Vec2 at, int finger = 0) { touch(TouchPhase::Ended, at, finger); }
    void tap(Vec2 at) {
        down(at);
        up(at);
    }
    void mouseTap(Vec2 at) {
        engine.input().queueMousePosition(at);
        engine.input().queueMouseButton(0, true);
        frame();
        engine.input().queueMouseButton(0, false);
        frame();
    }
    void key(const std::string& name) {
        engine.input().queueKey(name, true);
        frame();
        engine.input().queueKey(name, false);
        frame();
    }
    void type(const std::string& utf8) {
        engine.input().queueText(utf8);
        frame();
    }

    LogSink log;
    ScopedLogSink logScope{log};
    Engine engine;
    UiSystem& ui;

private:
    std::vector<std::unique_ptr<int>> counters_;
};

}  // namespace velmora::engine::testing_support
