#include "tests/staff/StaffWorld.h"

#include "engine/input/InputEvent.h"
#include "flow/Level.h"
#include "flow/Locator.h"
#include "flow/RunTotals.h"
#include "staff/SalesmanController.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace {

const engine::Vec2 kScreenCentre{500, 500};

// Holds the stick toward `target` on the floor: screen right is world +X, screen up is world +Z.
void steerToward(StaffWorld& shop, const engine::Vec3& target) {
    const engine::Vec3 from = game::Locator::HeroController(shop.world)->HipsPosition();
    engine::Vec2 offset{target.x - from.x, target.z - from.z};
    if (glm::length(offset) > 1e-3f) offset = glm::normalize(offset) * 200.0f;
    shop.input.push({engine::input::InputEventType::Move, kScreenCentre + offset});
    shop.frame();
}

float flatDistance(const engine::Vec3& a, const engine::Vec3& b) {
    return glm::length(engine::Vec2{a.x - b.x, a.z - b.z});
}

}  // namespace

// The hero runs the fleeing salesman down, knocks him over (the kick itself needs a rack in reach, so
// the test gives the knock), stands over him until the stack takes him, and carries him to the car,
// which throws him onto its drop spot: one salesman stunned, taken and delivered.
TEST(StaffSandboxCarry, TheHeroCarriesAKnockedDownSalesmanToTheCarWhichDeliversHim) {
    StaffWorld shop("staff-sandbox");
    std::vector<game::SalesmanController*> salesmen;
    shop.world.findComponents(salesmen);
    ASSERT_EQ(salesmen.size(), 2u);
    game::SalesmanController& salesman = *salesmen[1];
    shop.runSeconds(0.5);
    shop.input.push({engine::input::InputEventType::Press, kScreenCentre});
    shop.frame();

    bool caught = false;
    for (int i = 0; i < 60 * 15 && !caught; ++i) {
        steerToward(shop, salesman.HipsPosition());
        caught =
            flatDistance(game::Locator::HeroController(shop.world)->HipsPosition(), salesman.HipsPosition()) < 0.9f;
    }
    ASSERT_TRUE(caught) << "the hero outruns a fleeing salesman";
    salesman.HeroPunch();
    shop.input.push({engine::input::InputEventType::Release});
    for (int i = 0; i < 60 * 3 && std::string(salesman.CurrentStateName()) != "SalesmanStateOnHero"; ++i) {
        shop.frame();
    }
    ASSERT_STREQ(salesman.CurrentStateName(), "SalesmanStateOnHero") << "the stack took him once his bar was full";
    EXPECT_TRUE(game::Locator::HeroController(shop.world)->HaveThing());

    shop.input.push({engine::input::InputEventType::Press, kScreenCentre});
    shop.frame();
    for (int i = 0; i < 60 * 15 && std::string(salesman.CurrentStateName()) != "SalesmanStateGoToPickup"; ++i) {
        steerToward(shop, {0, 0, -7});
    }
    ASSERT_STREQ(salesman.CurrentStateName(), "SalesmanStateGoToPickup");
    shop.input.push({engine::input::InputEventType::Release});
    shop.runSeconds(2);
    EXPECT_FALSE(game::Locator::HeroController(shop.world)->HaveThing());
    EXPECT_TRUE(salesman.Stun().IsEmbryoPoseEnable()) << "he lies curled at the car";

    const game::RunTotals& totals = *game::Locator::Totals(shop.world);
    EXPECT_EQ(totals.SalesmenStunned, 1);
    EXPECT_EQ(totals.SalesmenTaken, 1);
    EXPECT_EQ(totals.SalesmenDelivered, 1);
    // On the way he may have kicked the shelf and taken goods too; the salesman counts as one item.
    EXPECT_EQ(shop.level->Progress().CurrentValue, totals.GoodsDelivered + 1);
}
