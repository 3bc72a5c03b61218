/*
 * Strikes a simulated hero with a guard's punch and checks both the push he receives and what
 * falls off his stack. The fixture lets him settle on the floor, then loads him by placing things
 * within reach and running frames until they are taken. The blow itself acts at once, so its
 * effect is read before another frame runs, while the goods' recovery needs simulated time.
 */
#include "tests/hero/FakeSalesman.h"
#include "tests/hero/HeroWorld.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "hero/HeroController.h"
#include "model/GameSession.h"
#include "model/PersistentItems.h"
#include "world/Thing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Vec3;

namespace {

constexpr float kPunchForce = 30;

// A hero carrying what the test gives him, clubbed by a guard the test places.
class ClubHitTest : public ::testing::Test {
protected:
    ClubHitTest() : hero(shop.spawnHero({0, 1, 0})) { shop.runSeconds(0.3); }

    game::Thing& carry(const std::string& name) {
        const int before = hero.GrabberModule().CurrentThings();
        game::Thing& good = shop.looseGood(name, {0.3f, 0.3f, 0.8f});
        // Gives up after 150 frames, so a good that is never taken fails the test instead of
        // hanging it. The check below is an EXPECT because a fatal ASSERT cannot be used in a
        // function that returns a value.
        for (int i = 0; i < 150 && hero.GrabberModule().CurrentThings() == before; ++i) shop.frame();
        EXPECT_EQ(hero.GrabberModule().CurrentThings(), before + 1) << name << " was not taken";
        return good;
    }
    FakeSalesman& carrySalesman() {
        FakeSalesman& salesman = makeFakeSalesman(shop.world, {-0.3f, 0.4f, 0.8f}, {0.4f, 0.4f, 0.4f});
        for (int i = 0; i < 30 && salesman.carriedOn == nullptr; ++i) shop.frame();
        EXPECT_NE(salesman.carriedOn, nullptr) << "the salesman was not taken";
        return salesman;
    }
    engine::RigidBody& hips() { return *hero.HeroPhysicsAnimator().HipsBody(); }
    // The hips' change of velocity from one blow struck from `offset` beside them.
    Vec3 blow(const Vec3& offset) {
        // A copy taken before the punch. No frame runs between the two readings, so gravity and
        // the walk add nothing to the difference.
        const Vec3 before = hips().velocity();
        hero.SecurityPunch(hips().position() + offset, kPunchForce);
        return hips().velocity() - before;
    }

    // Must stay declared before hero: members are initialized in declaration order, and he is
    // spawned from the shop.
    HeroWorld shop;
    game::HeroController& hero;
};

}  // namespace

TEST_F(ClubHitTest, AnEmptyHandedHeroIsKnockedAwayFromTheGuardWithTheSameStrengthAtAnyDistance) {
    struct Case {
        const char* name;
        Vec3 guardOffset;
        Vec3 push;  // direction of the knock-back
    };
    // The push is the guard's offset reversed, without its height and scaled to length 1: {1,
    // -0.3, 1} gives -1/sqrt(2), about -0.7071, on x and z. An offset of height alone leaves no
    // horizontal direction, hence no push.
    const Case cases[] = {
        {"guard on his left, close", {-0.5f, 0, 0}, {1, 0, 0}},
        {"guard behind him, far, and higher", {0, 1.5f, -4}, {0, 0, 1}},
        {"guard at his front right", {1, -0.3f, 1}, {-0.70710678f, 0, -0.70710678f}},
        {"guard exactly at the hips", {0, 0.4f, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 change = blow(c.guardOffset);
        // The punch acts as an impulse, so the velocity changes by 30 divided by the hips' mass,
        // whether the guard stands 0.5 or 4 away.
        const Vec3 expected = c.push * (kPunchForce / hips().mass());
        EXPECT_NEAR(change.x, expected.x, 1e-3f);
        EXPECT_NEAR(change.y, 0, 1e-3f) << "the knock-back is horizontal";
        EXPECT_NEAR(change.z, expected.z, 1e-3f);
        EXPECT_FALSE(hero.HaveThing());
        shop.runSeconds(1);
    }
}

TEST_F(ClubHitTest, AHitEmptiesTheStackInReverseOrderGoodsComeBackAfterTwoSecondsAndTheSalesmanIsStunnedAnew) {
    game::PersistentItems::I(shop.world).Gold().SetValue(1000);
    ASSERT_TRUE(game::GameSession::Instance(shop.world)->StatsModel().LevelUp(game::StatId::Capacity));  // room for 4
    game::Thing& cereal = carry("CerealBox");
    FakeSalesman& salesman = carrySalesman();
    game::Thing& can = carry("SodaCan");
    game::Thing& jar = carry("HoneyJar");
    ASSERT_EQ(hero.GrabberModule().CurrentThings(), 4);

    // Reverse order: jar, can, salesman, cereal. When the salesman falls, only the box is left on.
    std::vector<bool> connectedAtHisDrop;
    int leftAtHisDrop = -1;
    // Runs inside the blow, at the moment the salesman is dropped. Checked only afterwards, all
    // the goods would be off and their order lost. The initial -1 would show that the callback
    // never ran.
    salesman.onDrop = [&] {
        leftAtHisDrop = hero.GrabberModule().CurrentThings();
        connectedAtHisDrop = {cereal.IsConnected(), can.IsConnected(), jar.IsConnected()};
    };
    const Vec3 change = blow({0, 0, 1});
    EXPECT_EQ(salesman.dropped, 1);
    EXPECT_EQ(leftAtHisDrop, 1);
    EXPECT_EQ(connectedAtHisDrop, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(hero.HaveThing());
    EXPECT_NEAR(hero.GrabberModule().YPos(), 0, 1e-5f);
    EXPECT_NEAR(change.z, -kPunchForce / hips().mass(), 1e-3f) << "the knock-back follows the scatter";

    const game::Thing* goods[] = {&cereal, &can, &jar};
    for (const game::Thing* good : goods) {
        EXPECT_FALSE(good->IsConnected());
        EXPECT_FALSE(good->Body()->isKinematic());
    }
    // The two runs bracket the 2 s limit: still inactive at 1.9 s, active again at 2.1 s.
    shop.runSeconds(1.9);
    for (const game::Thing* good : goods) EXPECT_FALSE(good->IsActive()) << "untakeable for 2 s";
    shop.runSeconds(0.2);
    for (const game::Thing* good : goods) EXPECT_TRUE(good->IsActive());
}

TEST_F(ClubHitTest, ASecondQuickBlowFindsTheStackEmptyAndOnlyKnocksTheHeroAgain) {
    game::Thing& cereal = carry("CerealBox");
    FakeSalesman& salesman = carrySalesman();
    blow({-1, 0, 0});
    // This frame cannot refill the stack: the drop emptied the salesman's take bar, and the box
    // stays untakeable for 2 s. A drop count still at one shows the second blow had nobody to
    // throw off.
    shop.frame();
    const Vec3 second = blow({-1, 0, 0});
    EXPECT_NEAR(second.x, kPunchForce / hips().mass(), 1e-3f);
    EXPECT_EQ(salesman.dropped, 1);
    EXPECT_FALSE(cereal.IsConnected());
    EXPECT_FALSE(hero.HaveThing());
}
