/*
 * Tests world and local poses in an object hierarchy, lookup by path, and building objects from a
 * CodeTemplate. Each test makes its own World, so no state passes between them. Poses are compared
 * through expectNear, whose tolerance absorbs the rounding of rotations.
 */
#include "engine/scene/CodeTemplate.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

void expectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST(Transform, ChildFollowsParentAndKeepsWorldPoseOnReparent) {
    World world;
    SceneObject& parent = world.createObject("p");
    SceneObject& child = world.createObject("c", &parent);
    parent.setPosition({1, 0, 0});
    parent.setRotation(fromEuler({0, 90, 0}));
    child.setLocalPosition({0, 0, 2});
    // A 90 degree turn about y carries local +z to world +x, so (0, 0, 2) lands at x = 1 + 2 = 3.
    expectNear(child.position(), {3, 0, 0});
    expectNear(child.forward(), kRight);

    const std::uint64_t before = child.transformRevision();
    parent.setLocalScale({2, 2, 2});
    EXPECT_GT(child.transformRevision(), before);
    // The parent's scale doubles the offset: 1 + 2 * 2 = 5.
    expectNear(child.position(), {5, 0, 0});

    child.setParent(nullptr);
    expectNear(child.position(), {5, 0, 0});
    expectNear(child.lossyScale(), {2, 2, 2});
    child.setPosition({0, 1, 0});
    expectNear(child.localPosition(), {0, 1, 0});
    expectNear(parent.inverseTransformPoint(parent.transformPoint({1, 2, 3})), {1, 2, 3});
}

TEST(Transform, PathsAndCycleRefusal) {
    World world;
    SceneObject& a = world.createObject("a");
    SceneObject& b = world.createObject("b", &a);
    SceneObject& c = world.createObject("c", &b);
    EXPECT_EQ(a.find("b/c"), &c);
    EXPECT_EQ(a.find("b/x"), nullptr);
    EXPECT_EQ(c.path(), "a/b/c");
    // c lies below a, so accepting it would close a loop; the call is ignored and a stays a root.
    a.setParent(&c);
    EXPECT_EQ(a.parent(), nullptr);
}

TEST(Transform, CodeTemplateBuildsBeforeHooksRun) {
    World world;
    struct Probe : Component {
        // -1 would mean that onCreate never ran, and 0 that it ran before the builder had set
        // value.
        int seenAtCreate = -1;
        int value = 0;
        void onCreate() override { seenAtCreate = value; }
    };
    CodeTemplate tpl("thing", [](SceneObject& root) {
        Probe& probe = root.addComponent<Probe>();
        probe.value = 7;
        root.world().createObject("part", &root);
    });
    SceneObject* made = tpl.instantiate(world, {1, 2, 3}, identityRotation());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getComponent<Probe>()->seenAtCreate, 7);
    expectNear(made->position(), {1, 2, 3});
    EXPECT_NE(made->find("part"), nullptr);
}
