#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Vec3;

// A drawn box's footprint and top, in the level's frame (the ground's boxes are not turned).
struct DrawnBox {
    float minX, maxX, minZ, maxZ, top;
};

// The fixed boxes of one level of the content folder (floor, street, walls, unseen bounds) in a
// physics world of their own, with goods thrown about in it as hard as a kick throws them, and the
// boxes it draws.
class LevelBounds {
public:
    explicit LevelBounds(const std::string& name) {
        std::ifstream file(std::string(SHOPRAID_SOURCE_DIR) + "/content/templates/levels/" + name + ".json");
        const nlohmann::json level = nlohmann::json::parse(file);
        for (const nlohmann::json& child : level["root"]["children"]) add(child, Vec3{0});
    }

    // A can thrown from `from` at `velocity`: where it lies `steps` steps later.
    Vec3 throwCan(Vec3 from, Vec3 velocity, int steps = 250) {
        engine::PhysicsBody can(world_, {from}, 0.8f);
        engine::PhysicsCollider shape(world_, engine::ShapeGeometry::box({0.14f, 0.182f, 0.14f}));
        shape.attach(&can, {});
        can.setVelocity(velocity);
        for (int step = 0; step < steps; ++step) world_.step();
        return can.pose().position;
    }

    float halfWidth = 0;  // inside the unseen side walls
    float nearZ = 0;
    float farZ = 0;
    std::vector<DrawnBox> drawn;

private:
    void add(const nlohmann::json& object, Vec3 parent) {
        if (object.contains("instance")) return;  // racks, the car, staff: not the world's edges
        const std::vector<float> at = object.value("position", std::vector<float>{0, 0, 0});
        const Vec3 position = parent + Vec3(at[0], at[1], at[2]);
        for (const nlohmann::json& component : object.value("components", nlohmann::json::array())) {
            if (component["type"] == "MeshRenderer" && component.value("_mesh", "") == "box") {
                const std::vector<float> size = component["_size"];
                drawn.push_back({position.x - size[0] / 2, position.x + size[0] / 2, position.z - size[2] / 2,
                                 position.z + size[2] / 2, position.y + size[1] / 2});
            }
            if (component["type"] != "BoxCollider" || component.value("isTrigger", false)) continue;
            const std::vector<float> size = component["size"];
            const std::vector<float> centre = component.value("center", std::vector<float>{0, 0, 0});
            auto box = std::make_unique<engine::PhysicsCollider>(
                world_, engine::ShapeGeometry::box(Vec3(size[0], size[1], size[2]) * 0.5f));
            box->attach(nullptr, {position + Vec3(centre[0], centre[1], centre[2])});
            fixed_.push_back(std::move(box));
            const std::string name = object.value("name", "");
            if (name == "Left") halfWidth = std::max(halfWidth, -position.x);
            if (name == "Near") nearZ = position.z;
            if (name == "Far") farZ = position.z;
        }
        for (const nlohmann::json& child : object.value("children", nlohmann::json::array())) add(child, position);
    }

    engine::PhysicsWorld world_;
    std::vector<std::unique_ptr<engine::PhysicsCollider>> fixed_;
};

struct ShopSize {
    const char* level;
    float halfWidth;
    float halfDepth;
};

// Every level of the content, with its shop's size.
constexpr ShopSize kShops[] = {{"Level01Grocery", 4, 4},     {"Level02Electronics", 5, 4.5f}, {"Level03Toys", 6, 5},
                               {"Level04Pharmacy", 6, 5.5f}, {"Level05Clothes", 7, 6},        {"Level06Books", 7, 6.5f},
                               {"Level07Sports", 8, 7},      {"Level08Sweets", 8, 7.5f}};

}  // namespace

// Goods kicked up at a wall from inside the shop, or off the street, come down on ground the hero can
// walk to: the shop's walls stop them above their visible top, and ground lies beside and behind it.
TEST(LevelBounds, GoodsThrownAtEveryWallComeDownOnGroundInsideTheWorld) {
    // From 3 m inside each wall, at 10 m/s and 45 degrees up, toward it: over a wall of 2.5 m.
    const float speed = 10 / std::sqrt(2.0f);
    for (const ShopSize& shop : kShops) {
        LevelBounds level(shop.level);
        const float x = shop.halfWidth - 3;
        const float z = shop.halfDepth - 3;
        const struct {
            const char* toward;
            Vec3 from;
            Vec3 velocity;
        } throws[] = {
            {"the back wall", {1, 1, z}, {0, speed, speed}},
            {"the left wall", {-x, 1, 0}, {-speed, speed, 0}},
            {"the right wall", {x, 1, 0}, {speed, speed, 0}},
            {"the front wall beside the door", {1 - shop.halfWidth, 1, -z}, {0, speed, -speed}},
            {"the back corner", {x, 1, z}, {speed, speed, speed}},
            {"the street's end", {0, 1, -shop.halfDepth - 3}, {0, speed, -speed}},
        };
        for (const auto& thrown : throws) {
            const Vec3 rest = level.throwCan(thrown.from, thrown.velocity);
            SCOPED_TRACE(std::string(shop.level) + ", toward " + thrown.toward);
            EXPECT_GT(rest.y, 0) << "on the ground";
            EXPECT_LT(std::abs(rest.x), level.halfWidth);
            EXPECT_GT(rest.z, level.nearZ);
            EXPECT_LT(rest.z, level.farZ);
        }
    }
}

// Wherever the hero can walk or a thrown good can land, inside the unseen walls, a drawn surface lies
// at the ground's height: out of the shop he would otherwise walk on the sky.
TEST(LevelBounds, TheGroundIsDrawnEverywhereInsideTheUnseenWalls) {
    for (const ShopSize& shop : kShops) {
        SCOPED_TRACE(shop.level);
        const LevelBounds level(shop.level);
        ASSERT_GT(level.halfWidth, 0.0f);
        int bare = 0;
        for (float x = -level.halfWidth; x <= level.halfWidth; x += 0.5f) {
            for (float z = level.nearZ; z <= level.farZ; z += 0.5f) {
                const bool drawn = std::any_of(level.drawn.begin(), level.drawn.end(), [&](const DrawnBox& box) {
                    return box.minX <= x && x <= box.maxX && box.minZ <= z && z <= box.maxZ && box.top > -0.02f &&
                           box.top < 0.02f;
                });
                if (!drawn) ++bare;
            }
        }
        EXPECT_EQ(bare, 0) << "points of the ground with nothing drawn at its height";
    }
}
