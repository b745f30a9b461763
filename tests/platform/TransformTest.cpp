// World poses through parent chains: a child's world position is kept between questions, so
// after any change in its chain (a parent or grandparent moved, turned or scaled, its own
// local pose set, a re-parenting with or without keeping the world pose) it must be what a
// chain built afresh in the new pose gives, bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace velmora::engine {
namespace {

struct Chain {
    GameObject& grand;
    GameObject& parent;
    GameObject& child;
    GameObject& other;  // a root elsewhere, for re-parenting
};

struct ChainChange {
    const char* name;
    void (*apply)(Chain&);
};

Chain buildChain(Scene& scene) {
    GameObject& grand = scene.createObject("Grand");
    GameObject& parent = scene.createObject("Parent", &grand);
    GameObject& child = scene.createObject("Child", &parent);
    GameObject& other = scene.createObject("Other");
    grand.transform().setLocalPosition({1.0f, 2.0f, 3.0f});
    grand.transform().setLocalRotation(Quat::angleAxis(30.0f, Vec3{0.2f, 1.0f, 0.1f}.normalized()));
    grand.transform().setLocalScale({1.5f, 1.5f, 1.5f});
    parent.transform().setLocalPosition({0.5f, -0.25f, 2.0f});
    parent.transform().setLocalRotation(Quat::angleAxis(-50.0f, Vec3::right()));
    child.transform().setLocalPosition({0.1f, 0.7f, -0.3f});
    other.transform().setLocalPosition({-4.0f, 0.0f, 1.0f});
    other.transform().setLocalRotation(Quat::angleAxis(80.0f, Vec3::up()));
    return {grand, parent, child, other};
}

// The same local poses and the same hierarchy, in objects never asked anything.
Vec3 freshWorldPosition(Scene& scene, const GameObject& child) {
    GameObject* copyParent = nullptr;
    // Copy the chain from the root down.
    const GameObject* chain[8];
    int depth = 0;
    for (const GameObject* o = &child; o; o = o->parent()) chain[depth++] = o;
    for (int i = depth - 1; i >= 0; --i) {
        GameObject& copy = scene.createObject("Copy", copyParent);
        copy.transform().setLocalPosition(chain[i]->transform().localPosition());
        copy.transform().setLocalRotation(chain[i]->transform().localRotation());
        copy.transform().setLocalScale(chain[i]->transform().localScale());
        copyParent = &copy;
    }
    return copyParent->transform().position();
}

bool sameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }

class KeptWorldPositions : public ::testing::TestWithParam<ChainChange> {};

TEST_P(KeptWorldPositions, FollowEveryChangeInTheChain) {
    Engine engine;
    Scene& scene = engine.scene();
    Chain chain = buildChain(scene);
    const Vec3 before = chain.child.transform().position();
    ASSERT_TRUE(sameBits(chain.child.transform().position(), before));  // asked again: kept
    GetParam().apply(chain);
    const Vec3 after = chain.child.transform().position();
    EXPECT_FALSE(sameBits(after, before)) << "the change should move the child";
    EXPECT_TRUE(sameBits(after, freshWorldPosition(scene, chain.child)))
        << after.x << " " << after.y << " " << after.z;
}

const ChainChange kChanges[] = {
    {"ParentMoved",
     [](Chain& c) {
         c.parent.transform().setPosition({3.0f, 1.0f, -2.0f});
     }},
    {"GrandparentTurned",
     [](Chain& c) { c.grand.transform().setRotation(Quat::angleAxis(75.0f, Vec3::up())); }},
    {"GrandparentScaled",
     [](Chain& c) {
         c.grand.transform().setLocalScale({2.0f, 0.5f, 1.0f});
     }},
    {"OwnLocalPosition",
     [](Chain& c) {
         c.child.transform().setLocalPosition({-0.4f, 0.2f, 0.9f});
     }},
    {"ReparentedKeepingLocal", [](Chain& c) { c.child.setParent(&c.other, false); }},
    {"DetachedKeepingLocal", [](Chain& c) { c.child.setParent(nullptr, false); }},
    {"ParentReparentedKeepingLocal", [](Chain& c) { c.parent.setParent(&c.other, false); }},
    {"GrandparentMovedByTranslate",
     [](Chain& c) {
         c.grand.transform().translate({0.0f, 0.0f, 1.0f}, true);
     }},
};

INSTANTIATE_TEST_SUITE_P(Changes, KeptWorldPositions, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<ChainChange>& i) {
                             return std::string(i.param.name);
                         });

// A component answers with its own object's transform, kept when it is attached: also on the
// copies instantiate makes, whose pose is their own and no longer the original's.
TEST(ComponentTransforms, AreTheirObjectsOwnAlsoOnCopies) {
    struct Marker : Behaviour {
        VELMORA_COMPONENT(Marker)
    };
    Engine engine;
    Scene& scene = engine.scene();
    GameObject& original = scene.createObject("Original");
    GameObject& part = scene.createObject("Part", &original);
    const Marker& onOriginal = original.addComponent<Marker>();
    const Marker& onPart = part.addComponent<Marker>();
    part.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
    EXPECT_EQ(&onOriginal.transform(), &original.transform());
    EXPECT_EQ(&onPart.transform(), &part.transform());

    GameObject& copy = scene.instantiate(original, {5.0f, 0.0f, 0.0f}, Quat::identity());
    ASSERT_EQ(copy.children().size(), 1u);
    GameObject& copiedPart = *copy.children()[0];
    const Marker* onCopy = copy.getComponent<Marker>();
    const Marker* onCopiedPart = copiedPart.getComponent<Marker>();
    ASSERT_NE(onCopy, nullptr);
    ASSERT_NE(onCopiedPart, nullptr);
    EXPECT_EQ(&onCopy->transform(), &copy.transform());
    EXPECT_EQ(&onCopiedPart->transform(), &copiedPart.transform());
    const Vec3 p = onCopiedPart->transform().position();
    EXPECT_FLOAT_EQ(p.x, 5.0f);
    EXPECT_FLOAT_EQ(p.y, 1.0f);
}

}  // namespace
}  // namespace velmora::engine
