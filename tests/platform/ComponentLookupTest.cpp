// Looking components up by class on an object: a final class is found by its mark, any
// other class by a cast, and both answer as a cast would: the component of exactly that
// class (or of a class below it), the first one in attachment order, none when absent;
// copies made by instantiate answer the same.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/GestureControl.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace velmora::engine {
namespace {

// What each lookup must find on the test object, by the cast the lookup replaces.
struct LookupCase {
    const char* name;
    std::function<const Component*(const GameObject&)> lookup;
    std::function<const Component*(const GameObject&)> byCast;
};

// The first component a cast to T accepts, as lookups were made before marks.
template <class T>
const Component* firstByCast(const GameObject& o) {
    for (const auto& c : o.components())
        if (dynamic_cast<T*>(c.get())) return c.get();
    return nullptr;
}

template <class T>
LookupCase lookupOf(const char* name) {
    return {name, [](const GameObject& o) -> const Component* { return o.getComponent<T>(); },
            firstByCast<T>};
}

class ComponentLookup : public ::testing::TestWithParam<LookupCase> {
protected:
    ComponentLookup() {
        GameObject& o = engine.scene().createObject("widget");
        o.addComponent<RectTransform>();
        o.addComponent<Image>();
        o.addComponent<Text>();
        o.addComponent<Text>();  // a second of the same class: the first is found
        o.addComponent<AudioSource>();
        object = &o;
    }
    Engine engine;
    GameObject* object = nullptr;
};

TEST_P(ComponentLookup, FindsWhatACastFinds) {
    const LookupCase& c = GetParam();
    const Component* expected = c.byCast(*object);
    EXPECT_EQ(c.lookup(*object), expected);
    GameObject& copy = engine.scene().instantiate(*object, {1.0f, 0.0f, 0.0f}, Quat::identity());
    const Component* expectedInCopy = c.byCast(copy);
    EXPECT_EQ(expectedInCopy == nullptr, expected == nullptr);
    EXPECT_EQ(c.lookup(copy), expectedInCopy);
}

INSTANTIATE_TEST_SUITE_P(Classes, ComponentLookup,
                         ::testing::Values(lookupOf<RectTransform>("RectTransform"),
                                           lookupOf<Image>("Image"), lookupOf<Text>("Text"),
                                           lookupOf<const Text>("ConstText"),
                                           lookupOf<AudioSource>("AudioSource"),
                                           // Absent from the object.
                                           lookupOf<Camera>("Camera"), lookupOf<Canvas>("Canvas"),
                                           // Classes with classes below them, found by a cast.
                                           lookupOf<Graphic>("Graphic"),
                                           lookupOf<Component>("Component")),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ComponentLookups, AllOfAFinalClassInAttachmentOrder) {
    Engine engine;
    GameObject& o = engine.scene().createObject("labels");
    Text& first = o.addComponent<Text>();
    o.addComponent<Image>();
    Text& second = o.addComponent<Text>();
    EXPECT_EQ(o.getComponents<Text>(), (std::vector<Text*>{&first, &second}));
    EXPECT_EQ(o.getComponents<Camera>(), std::vector<Camera*>{});
    EXPECT_EQ(engine.scene().findComponents<Text>(), (std::vector<Text*>{&first, &second}));
}

// The interface asks each component whether it takes pointer events (no cast): every kind
// answers as a cast would.
TEST(ComponentLookups, EveryKindSaysWhetherItTakesPointerEvents) {
    Engine engine;
    GameObject& o = engine.scene().createObject("controls");
    const std::vector<Component*> components{
        &o.addComponent<RectTransform>(), &o.addComponent<Image>(),
        &o.addComponent<Text>(),          &o.addComponent<Button>(),
        &o.addComponent<Slider>(),        &o.addComponent<Dropdown>(),
        &o.addComponent<InputField>(),    &o.addComponent<ScrollRect>(),
        &o.addComponent<EventTrigger>(),  &o.addComponent<GestureControl>(),
        &o.addComponent<Canvas>(),        &o.addComponent<AudioSource>()};
    for (Component* c : components) {
        EXPECT_EQ(c->asPointerHandler(), dynamic_cast<PointerHandler*>(c)) << c->typeName();
        const Component& k = *c;
        EXPECT_EQ(k.asPointerHandler(), dynamic_cast<const PointerHandler*>(&k)) << c->typeName();
    }
}

}  // namespace
}  // namespace velmora::engine
