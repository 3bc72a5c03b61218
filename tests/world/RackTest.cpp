/*
 * Spawns racks from the game's own templates in a headless shop and checks their life: goods and
 * boards held still, the break, and the pieces coming to rest. Each case builds a fresh ShopWorld,
 * so broken-rack totals and pooled effects start anew. The tests run at least one frame after
 * spawning before they touch the rack, then step the simulated time and read the bodies directly.
 * Breaks come either from DestroyRack or from a moving body made by pushInto.
 */
#include "core/Pool.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleBurst.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "flow/LayersIds.h"
#include "flow/Locator.h"
#include "tests/world/ShopWorld.h"
#include "world/Rack.h"
#include "world/Thing.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <vector>

namespace {

// Looks at direct children alone, so a body deeper in the rack's tree, or on its root, is not
// counted as a board.
std::vector<engine::RigidBody*> boardsOf(engine::SceneObject& rack) {
    std::vector<engine::RigidBody*> boards;
    for (std::size_t i = 0; i < rack.childCount(); ++i) {
        if (auto* body = rack.child(i).getComponent<engine::RigidBody>()) boards.push_back(body);
    }
    return boards;
}

// A box of 20 kg on `layer` sliding at `speed` toward the rack's open front from a hand's width away.
engine::RigidBody& pushInto(ShopWorld& shop, int layer, float speed) {
    engine::SceneObject& pusher = shop.world.createObject("Pusher");
    pusher.setLayer(layer);
    // The box is 1 high and 0.6 deep, so its bottom rests at y = 0 and its leading face starts at
    // z = -0.65 + 0.3 = -0.35; a positive speed carries it toward the rack at the origin.
    pusher.setPosition({0, 0.5f, -0.65f});
    auto& body = pusher.addComponent<engine::RigidBody>();
    body.setMass(20);
    pusher.addComponent<engine::BoxCollider>().setSize({0.6f, 1, 0.6f});
    body.setVelocity({0, 0, speed});
    return body;
}

}  // namespace

// Guards the templates against edits: the counts below must be changed together with the goods
// placed in the content.
TEST(RackTest, ThePartsOfTheGameContentAreWhereTheLevelAndTheBreakExpectThem) {
    struct Case {
        const char* rackTemplate;
        int goods;
    };
    for (const Case& c : {Case{"templates/shop/TallShelf", 6}, Case{"templates/shop/TallShelfFull", 8},
                          Case{"templates/shop/Counter", 6}}) {
        SCOPED_TRACE(c.rackTemplate);
        ShopWorld shop;
        game::Rack& rack = *shop.spawn(c.rackTemplate, {0, 0, 0}).getComponent<game::Rack>();
        shop.runSeconds(1);
        EXPECT_EQ(rack.ThingsCount(), c.goods);
        EXPECT_EQ(rack.Things().size(), static_cast<std::size_t>(c.goods));
        for (const auto& handle : rack.Things()) {
            const game::Thing& thing = *handle.get();
            EXPECT_EQ(thing.sceneObject().layer(), game::LayersIds::GOODS);
            EXPECT_TRUE(thing.Body()->isKinematic());
        }
        // This loop passes on a rack with no boards at all, since it checks just those it finds.
        for (engine::RigidBody* board : boardsOf(rack.sceneObject())) EXPECT_TRUE(board->isKinematic());
        EXPECT_FALSE(rack.IsDestroyed());
    }
}

TEST(RackTest, ABreakThrowsTheBoardsApartReleasesTheGoodsAndPlaysThePooledEffectOnce) {
    ShopWorld shop;
    engine::SceneObject& root = shop.spawn("templates/shop/TallShelf", {0, 0, 0});
    game::Rack& rack = *root.getComponent<game::Rack>();
    shop.frame();
    // Boards are collected before the break and kept in the same order as `before`, because the
    // two lists are compared index by index later.
    std::vector<engine::RigidBody*> boards = boardsOf(root);
    std::vector<engine::Vec3> before;
    before.reserve(boards.size());
    for (engine::RigidBody* board : boards) before.push_back(board->position());

    // The second call comes while the rack is already broken and must change nothing: the total
    // stays at 1 and the pool holds one effect.
    rack.DestroyRack();
    rack.DestroyRack();
    EXPECT_TRUE(rack.IsDestroyed());
    EXPECT_FALSE(root.getComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(game::Locator::Totals(shop.world)->RacksBroken, 1) << "a rack breaks once";
    shop.frame();
    engine::SceneObject* pool = game::Pool::PoolObject(shop.world);
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->childCount(), 1u) << "one effect for one break";
    EXPECT_TRUE(pool->child(0).activeSelf());
    EXPECT_GT(pool->child(0).getComponent<engine::ParticleBurst>()->liveCount(), 0u);

    shop.runSeconds(1);
    int thrown = 0;
    for (std::size_t i = 0; i < boards.size(); ++i) {
        EXPECT_FALSE(boards[i]->isKinematic());
        // Height is left out of the distance, so a board that merely drops straight down does not
        // count as thrown.
        const engine::Vec3 moved = boards[i]->position() - before[i];
        if (glm::length(engine::Vec2(moved.x, moved.z)) > 0.3f) ++thrown;
    }
    // Integer division rounds the half down: of 7 boards, 3 must have moved more than 0.3.
    EXPECT_GE(thrown, static_cast<int>(boards.size()) / 2) << "boards fly outward";
    for (const auto& handle : rack.Things()) {
        EXPECT_TRUE(handle->IsActive());
        EXPECT_LT(handle->Body()->position().y, 1.0f) << "goods fall to the floor";
    }
    shop.runSeconds(2);
    EXPECT_FALSE(pool->child(0).activeSelf()) << "the effect went back to the pool";

    // The waits add up: 1 + 2 + 3 = 6 s since the break, past the 5 s the boards lie. The raw
    // board pointers are still read here, so the boards must be switched off rather than
    // destroyed.
    shop.runSeconds(3);  // the template's boards lie for 5 s, then shrink away; the goods stay
    for (engine::RigidBody* board : boards) EXPECT_FALSE(board->sceneObject().activeInHierarchy());
    for (const auto& handle : rack.Things()) EXPECT_TRUE(handle->sceneObject().activeInHierarchy());
}

TEST(RackTest, OnlyAGuardsBodyBreaksARackByRunningIntoIt) {
    struct Case {
        int layer;
        float speed;
        bool breaks;
    };
    // The guard is the slowest of the four, at 1.5 against 6, with the same mass and box, so a
    // break can be put down to the layer and not to the force of the hit.
    const Case cases[] = {
        {game::LayersIds::SECURITY, 1.5f, true},
        {game::LayersIds::HERO, 6, false},
        {game::LayersIds::DEFAULT, 6, false},
        {game::LayersIds::GOODS, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("layer " + std::to_string(c.layer));
        ShopWorld shop;
        game::Rack& rack = *shop.spawn("templates/shop/TallShelf", {0, 0, 0}).getComponent<game::Rack>();
        shop.frame();
        engine::RigidBody& pusher = pushInto(shop, c.layer, c.speed);
        shop.runSeconds(1.5);
        // Holds for the guard too: his box may break the rack, yet its centre must not have passed
        // z = 0 within the 1.5 s.
        EXPECT_LT(pusher.position().z, 0) << "the intact rack is a solid obstacle";
        EXPECT_EQ(rack.IsDestroyed(), c.breaks);
    }
}

TEST(RackTest, LooseBoardsAndGoodsFallAsleepAndWakeWhenTouched) {
    // A seeded break: how long the pieces take to settle depends on how they land.
    engine::random::seed(3);
    ShopWorld shop;
    engine::SceneObject& root = shop.spawn("templates/shop/Counter", {0, 0, 0});
    game::Rack& rack = *root.getComponent<game::Rack>();
    shop.frame();
    rack.DestroyRack();
    std::vector<engine::RigidBody*> bodies = boardsOf(root);
    for (const auto& handle : rack.Things()) bodies.push_back(handle->Body());
    // Boards that have shrunk away are inactive and are skipped; otherwise one switched off while
    // awake could keep the wait from ending.
    const auto asleep = [&] {
        for (engine::RigidBody* body : bodies) {
            if (body->sceneObject().activeInHierarchy() && !body->isSleeping()) return false;
        }
        return true;
    };
    ASSERT_TRUE(shop.runUntil(asleep, 15)) << "everything left comes to rest and sleeps";

    // Finds the highest active body, so that the box dropped from 1 above meets it before any
    // lower piece. The search starts from a good because goods stay active after a break, while
    // boards do not.
    engine::RigidBody* top = rack.Things().front()->Body();
    for (engine::RigidBody* body : bodies) {
        if (body->sceneObject().activeInHierarchy() && body->position().y > top->position().y) top = body;
    }
    engine::SceneObject& dropped = shop.world.createObject("Dropped");
    dropped.setPosition(top->position() + engine::Vec3(0, 1, 0));
    dropped.addComponent<engine::RigidBody>().setMass(2);
    dropped.addComponent<engine::BoxCollider>().setSize({0.2f, 0.2f, 0.2f});
    EXPECT_TRUE(shop.runUntil([&] { return !top->isSleeping(); }, 1.5)) << "a touch wakes what it lands on";
}
