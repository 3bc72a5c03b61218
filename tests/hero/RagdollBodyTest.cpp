/*
 * Runs the hero's physics body for seconds at a time and checks its balance from outside, by the
 * positions of its parts. It must stand still without input, come down once the hips' drives are
 * emptied, and end a walk at the very same place when the same input is given again. Parts gathers
 * the bodies and finds their lowest point, which tells whether any has sunk into the floor at
 * height 0.
 */
#include "tests/hero/HeroWorld.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/RigidBody.h"
#include "hero/HeroController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::Vec3;

namespace {

constexpr float kStandingHips = 1.0f;

bool isFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Every body part of the hero, and the lowest point of any of them (capsule ends counted exactly,
// other parts by their centre).
struct Parts {
    explicit Parts(engine::SceneObject& hero) {
        engine::SceneObject& body = *hero.find("Body");
        // Direct children of Body only, and each of them needs a RigidBody, since lowestPoint()
        // reads them all.
        for (std::size_t i = 0; i < body.childCount(); ++i)
            bodies.push_back(body.child(i).getComponent<engine::RigidBody>());
    }
    float lowestPoint() const {
        float lowest = 1e9f;
        for (engine::RigidBody* part : bodies) {
            float low = part->position().y;
            if (auto* capsule = part->sceneObject().getComponent<engine::CapsuleCollider>()) {
                // Reaches from the centre to the middle of one round end. With height 0.4 and
                // radius 0.1 an upright capsule gives 0.1, so its low point is 0.2 below the
                // centre; lying flat it is 0.1 below.
                const Vec3 axis = part->rotation() * engine::kUp * (capsule->height() * 0.5f - capsule->radius());
                low = std::min(part->position().y + axis.y, part->position().y - axis.y) - capsule->radius();
            }
            lowest = std::min(lowest, low);
        }
        return lowest;
    }
    std::vector<engine::RigidBody*> bodies;
};

Vec3 walkAndStop(const engine::Vec2& drag) {
    // A world of its own for each call, so nothing carries over from one run to the next.
    HeroWorld shop;
    game::HeroController& hero = shop.spawnHero({0, kStandingHips, 0});
    shop.runSeconds(0.5);
    shop.drag(drag);
    shop.runSeconds(2);
    // The same drag turned a quarter, {300, 120} to {-120, 300}, so the run includes a change of
    // direction.
    shop.drag({-drag.y, drag.x});
    shop.runSeconds(1.5);
    shop.lift();
    shop.runSeconds(1);
    return hero.HeroPhysicsAnimator().HipsBody()->position();
}

}  // namespace

TEST(RagdollBody, StandsTenSecondsWithoutInput) {
    HeroWorld shop;
    game::HeroController& hero = shop.spawnHero({0, kStandingHips, 0});
    shop.frame();
    engine::RigidBody& hips = *hero.HeroPhysicsAnimator().HipsBody();
    const Parts parts(hero.sceneObject());
    for (int frame = 0; frame < 600; ++frame) {
        shop.frame();
        for (engine::RigidBody* part : parts.bodies) {
            // Has to come before the height checks: std::min keeps its first argument against a
            // NaN, so lowestPoint() would pass over a broken part.
            ASSERT_TRUE(isFinite(part->position())) << part->sceneObject().name() << " at frame " << frame;
        }
        ASSERT_GT(hips.position().y, 0.95f) << "frame " << frame;
        ASSERT_LT(hips.position().y, 1.02f) << "frame " << frame;
        ASSERT_GT(parts.lowestPoint(), -0.01f) << "frame " << frame;
    }
    EXPECT_LT(glm::length(Vec3(hips.position().x, 0, hips.position().z)), 0.05f);
    EXPECT_LT(engine::angleBetween(hips.rotation(), engine::identityRotation()), 3.0f);
}

TEST(RagdollBody, FallsWhenTheHipsDriveIsReleased) {
    HeroWorld shop;
    game::HeroController& hero = shop.spawnHero({0, kStandingHips, 0});
    shop.runSeconds(1);
    engine::RigidBody& hips = *hero.HeroPhysicsAnimator().HipsBody();
    auto& joint = *hips.sceneObject().getComponent<engine::RagdollJoint>();
    joint.setXDrive({});
    joint.setYZDrive({});
    shop.runSeconds(4);
    EXPECT_LT(hips.position().y, 0.5f);
    EXPECT_TRUE(isFinite(hips.position()));
    EXPECT_GT(Parts(hero.sceneObject()).lowestPoint(), -0.05f);
}

TEST(RagdollBody, SameInputsGiveTheSameHipsPositionToTheLastBit) {
    const Vec3 first = walkAndStop({300, 120});
    const Vec3 second = walkAndStop({300, 120});
    // Compared without tolerance, since the smallest difference between the runs counts.
    EXPECT_EQ(first.x, second.x);
    EXPECT_EQ(first.y, second.y);
    EXPECT_EQ(first.z, second.z);
    EXPECT_GT(glm::length(first), 5.0f);  // it did walk
}
