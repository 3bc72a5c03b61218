/*
 * Checks friction and bounciness through the scene's components, from setting a value on a
 * collider to the motion that results. Room supplies a world with a floor, helpers to add boxes
 * and one to slide a box and measure its travel. Tests set materials before the motion starts, run
 * whole frames of 0.02 s and compare the distance or height with a formula. Drag is switched off
 * on the moving bodies, since it would slow them as well.
 */
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

// A world with a wide floor at y = 0, fresh for each case.
struct Room {
    Room() { floor = &slab({40, 1, 40}, nullptr, {0, -0.5f, 0}); }
    // `physics` is declared after `world` and so is destroyed before it. Unloading here happens
    // while the physics system is still alive.
    ~Room() { world.unloadAll(); }
    void run(float seconds) {
        // Rounded because the division in floats can land just below a whole number, and cutting
        // it off would lose a frame.
        for (long i = 0; i < std::lround(seconds / 0.02f); ++i) world.runFrame(0.02);
    }
    // A flat box resting on the floor, sent sliding along +X at `speed`; returns how far it went.
    float slide(BoxCollider& box, float speed) {
        // Lets the box settle on the floor before its start is measured. The collider must belong
        // to a rigid body, because the pointer is used unchecked.
        run(0.1f);
        RigidBody& body = *box.attachedRigidBody();
        const float start = body.position().x;
        body.setVelocity({speed, 0, 0});
        run(3);
        return body.position().x - start;
    }
    // Adds no rigid body of its own: without a parent the slab stands still, and under a parent
    // with a body it becomes one of that body's colliders. `at` is relative to the parent.
    BoxCollider& slab(const Vec3& size, SceneObject* parent = nullptr, const Vec3& at = {0, 0, 0}) {
        SceneObject& object = world.createObject("slab", parent);
        object.setLocalPosition(at);
        BoxCollider& collider = object.addComponent<BoxCollider>();
        collider.setSize(size);
        return collider;
    }
    // A body of one flat box resting on the floor.
    BoxCollider& box() {
        SceneObject& mover = world.createObject("mover");
        // Half of the height of 0.2, so the underside starts exactly on the floor.
        mover.setPosition({0, 0.1f, 0});
        mover.addComponent<RigidBody>().setDrag(0, 0);
        BoxCollider& collider = mover.addComponent<BoxCollider>();
        collider.setSize({0.4f, 0.2f, 0.4f});
        return collider;
    }
    World world;
    PhysicsSystem physics{world};
    BoxCollider* floor = nullptr;
};

// Stopping distance v² / (2 μ g) with μ the product of the two frictions.
TEST(PhysicsMaterial, ASlidingBoxStopsWhereTheProductOfBothFrictionsSays) {
    struct Case {
        std::string name;
        float floor, box;
    };
    const std::vector<Case> cases{
        {"defaults, as Bullet has it", 0.5f, 0.5f}, {"grippy floor", 1, 0.6f}, {"rubber", 1.2f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Room room;
        room.floor->setFriction(c.floor);
        BoxCollider& box = room.box();
        box.setFriction(c.box);
        // The 9 is the speed of 3 squared. For the defaults μ is 0.5 * 0.5 = 0.25 and the box
        // stops after about 1.83 m, in some 1.2 s, well inside the 3 s of the slide.
        const float stop = 9 / (2 * c.floor * c.box * kGravity);
        EXPECT_NEAR(room.slide(box, 3), stop, 0.1f * stop);
    }
}

TEST(PhysicsMaterial, AFrictionlessBoxKeepsItsSpeed) {
    Room room;
    BoxCollider& box = room.box();
    box.setFriction(0);
    // 2 m/s for 3 s. The floor keeps its default friction, but a product with 0 is 0.
    EXPECT_NEAR(room.slide(box, 2), 6, 0.05f);
}

// A sled body of two solids: only the runner touches the floor, so its material decides.
TEST(PhysicsMaterial, OnABodyOfSeveralCollidersTheTouchingOnesMaterialHolds) {
    struct Case {
        std::string name;
        float runner, cargo;
        bool slides;
    };
    // Both cases use the same two values, swapped, so a friction averaged over the body would give
    // equal travel. The grippy runner on the default floor has μ = 2 * 0.5 = 1 and stops after 4 /
    // (2 * 9.81), about 0.2 m.
    const std::vector<Case> cases{{"slippery runner, grippy cargo", 0, 2, true},
                                  {"grippy runner, slippery cargo", 2, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Room room;
        SceneObject& sled = room.world.createObject("sled");
        sled.setPosition({0, 0.05f, 0});
        sled.addComponent<RigidBody>().setDrag(0, 0);
        BoxCollider& runner = room.slab({0.6f, 0.1f, 0.4f}, &sled);
        runner.setFriction(c.runner);
        // The cargo's underside is at 0.05 + 0.2 - 0.15 = 0.1, level with the runner's top and
        // clear of the floor.
        room.slab({0.3f, 0.3f, 0.3f}, &sled, {0, 0.2f, 0}).setFriction(c.cargo);
        const float travel = room.slide(runner, 2);
        if (c.slides)
            EXPECT_NEAR(travel, 6, 0.1f);
        else
            EXPECT_LT(travel, 0.3f);
    }
}

// Dropped from 1 m, a ball comes back to about bounciness² of the height.
TEST(PhysicsMaterial, ABallBouncesByTheLargerBounciness) {
    struct Case {
        std::string name;
        float floor, ball;
        float low, high;
    };
    // A bounciness of 0.8 returns 0.64 of the height, inside 0.5 to 0.7. The last two cases have a
    // 0 on one side, so multiplying the values would give no bounce at all.
    const std::vector<Case> cases{{"defaults: no bounce", 0, 0, 0, 0.02f},
                                  {"bouncy ball on a plain floor", 0, 0.8f, 0.5f, 0.7f},
                                  {"plain ball on a trampoline", 0.8f, 0, 0.5f, 0.7f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Room room;
        room.floor->setBounciness(c.floor);
        SceneObject& ball = room.world.createObject("ball");
        ball.setPosition({0, 1.1f, 0});
        RigidBody& body = ball.addComponent<RigidBody>();
        body.setDrag(0, 0);
        SphereCollider& sphere = ball.addComponent<SphereCollider>();
        sphere.setRadius(0.1f);
        sphere.setBounciness(c.ball);
        float highest = 0;
        bool bounced = false;
        for (int step = 0; step < 100; ++step) {
            room.run(0.02f);
            bounced = bounced || body.velocity().y > 0.05f;
            // Heights count only after the ball has first moved upward; otherwise the drop height
            // of 1 m would be taken as the highest bounce. The radius is subtracted to measure
            // from the ball's underside.
            if (bounced) highest = std::max(highest, body.position().y - 0.1f);
        }
        EXPECT_GE(highest, c.low);
        EXPECT_LE(highest, c.high);
    }
}

TEST(PhysicsMaterial, BadMaterialValuesAreLoggedAndKeptInRange) {
    Room room;
    // Has to exist before the setters run, so that their messages are caught.
    log::Capture capture;
    BoxCollider& box = *room.floor;
    box.setFriction(-1);
    box.setBounciness(1.5f);
    EXPECT_TRUE(capture.contains(log::Level::Error, "collider friction -1 is negative; using 0"));
    EXPECT_TRUE(capture.contains(log::Level::Error, "collider bounciness 1.5 is outside 0 to 1; using 1"));
    // Read from the underlying physics collider, so this shows that the corrected values were
    // passed on and not just logged.
    EXPECT_EQ(box.physics()->friction(), 0);
    EXPECT_EQ(box.physics()->bounciness(), 1);
}

}  // namespace
}  // namespace engine
