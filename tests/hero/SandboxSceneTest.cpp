/*
 * Loads the sandbox scene and checks the whole path from a finger's drag to a walking, turning,
 * upright hero.
 */
#include "tests/hero/HeroWorld.h"

#include "engine/physics/RigidBody.h"
#include "hero/HeroController.h"

#include <gtest/gtest.h>

TEST(SandboxScene, ADragToTheRightWalksTheHeroTowardPlusXAndTurnsHimThere) {
    HeroWorld sandbox("sandbox");
    auto* hero = sandbox.world.findComponent<game::HeroController>();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(sandbox.inputManager, nullptr);
    sandbox.runSeconds(0.5);
    const engine::RigidBody& hips = *hero->HeroPhysicsAnimator().HipsBody();
    const engine::Vec3 start = hips.position();
    // Beyond the 200 pixels of a full stick, so he gets full input.
    sandbox.drag({250, 0});
    sandbox.runSeconds(2);
    const engine::Vec3 travel = hips.position() - start;
    EXPECT_GT(travel.x, 5.0f);
    EXPECT_LT(std::abs(travel.z), 0.5f);
    // Heading 90 faces +x, the way he walks.
    EXPECT_NEAR(engine::headingDegrees(hips.rotation()), 90, 5);
    EXPECT_GT(hips.position().y, 0.85f);
}
