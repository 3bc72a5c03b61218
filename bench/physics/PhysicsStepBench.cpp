/*
 * Measures the cost of one physics step in a world with a floor, a hundred loose boxes and a
 * chosen number of jointed characters. Building the world also settles it; the benchmark then runs
 * frames and turns the counters' growth since that moment into values per step. A character is
 * eleven rigid bodies linked by driven joints, built in one pass over a table. With walking on, a
 * component on its root moves the joint targets and pushes the hips.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/BulletAllocationCounter.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>

using namespace engine;

namespace {

// The values index kParts, bodies and joints alike, so their order must stay that of the rows in
// kParts.
enum Part { Hips, Spine, Head, LeftThigh, LeftShin, RightThigh, RightShin, LeftUpArm, LeftArm, RightUpArm, RightArm };

struct PartShape {
    const char* name;
    Part parent;  // Hips: the world
    Vec3 position;
    float mass;
    ShapeKind kind;
    Vec3 size;      // box: full size; capsule: radius, height; sphere: radius
    float anchorY;  // where the joint to the parent sits, in the part's frame
};

// A parent's row stands above its children's, because buildCharacter links a part to a body made
// earlier in the same pass. Positions are relative to the character's root. Anchors sit where
// parts meet: LeftLeg at 0.25 with anchor 0.22 pivots at height 0.47, close to 0.475, which is
// half the thigh's height below its centre at 0.7.
constexpr std::array<PartShape, 11> kParts{{
    {"Hips", Hips, {0, 1.0f, 0}, 10, ShapeKind::Box, {0.3f, 0.2f, 0.2f}, 0},
    {"Spine1", Hips, {0, 1.3f, 0}, 10, ShapeKind::Box, {0.3f, 0.4f, 0.2f}, -0.2f},
    {"Head", Spine, {0, 1.65f, 0}, 4, ShapeKind::Sphere, {0.12f, 0, 0}, -0.15f},
    {"LeftUpLeg", Hips, {-0.1f, 0.7f, 0}, 6, ShapeKind::Capsule, {0.07f, 0.45f, 0}, 0.22f},
    {"LeftLeg", LeftThigh, {-0.1f, 0.25f, 0}, 4, ShapeKind::Capsule, {0.06f, 0.45f, 0}, 0.22f},
    {"RightUpLeg", Hips, {0.1f, 0.7f, 0}, 6, ShapeKind::Capsule, {0.07f, 0.45f, 0}, 0.22f},
    {"RightLeg", RightThigh, {0.1f, 0.25f, 0}, 4, ShapeKind::Capsule, {0.06f, 0.45f, 0}, 0.22f},
    {"LeftUpArm", Spine, {-0.25f, 1.35f, 0}, 2, ShapeKind::Capsule, {0.05f, 0.3f, 0}, 0.15f},
    {"LeftArm", LeftUpArm, {-0.25f, 1.05f, 0}, 1.5f, ShapeKind::Capsule, {0.045f, 0.3f, 0}, 0.15f},
    {"RightUpArm", Spine, {0.25f, 1.35f, 0}, 2, ShapeKind::Capsule, {0.05f, 0.3f, 0}, 0.15f},
    {"RightArm", RightUpArm, {0.25f, 1.05f, 0}, 1.5f, ShapeKind::Capsule, {0.045f, 0.3f, 0}, 0.15f},
}};

// Swings the legs and walks the hips round a small circle: a stand-in for the animated pose copy.
class Walker : public Component {
public:
    std::array<RagdollJoint*, 11> joints{};
    RigidBody* hips = nullptr;
    float phase = 0;

    void onStep() override {
        const float t = static_cast<float>(Time::now()) + phase;
        const float swing = 30 * std::sin(6.0f * t);
        joints[LeftThigh]->setTargetRotation(fromEuler({swing, 0, 0}));
        joints[RightThigh]->setTargetRotation(fromEuler({-swing, 0, 0}));
        // Clamping at 0 bends a shin one way only: at swing = -20 the left shin stays straight
        // while the right one goes to 20.
        joints[LeftShin]->setTargetRotation(fromEuler({std::max(0.0f, swing), 0, 0}));
        joints[RightShin]->setTargetRotation(fromEuler({std::max(0.0f, -swing), 0, 0}));
        // A unit direction turning at 0.5 radians a second gives, at speed 1, a circle of radius 1
        // / 0.5 = 2.
        const Vec3 direction{std::sin(0.5f * t), 0, std::cos(0.5f * t)};
        const Vec3 velocity = hips->velocity();
        // Adds just the missing horizontal velocity, so the push does not build up over steps.
        // With y at 0, the hips' height is left to the physics.
        hips->addForce(Vec3(direction.x - velocity.x, 0, direction.z - velocity.z), ForceMode::VelocityChange);
        joints[Hips]->setTargetRotation(fromEuler({0, glm::degrees(0.5f * t), 0}));
    }
};

void buildCharacter(World& world, const Vec3& at, bool walking, float phase) {
    SceneObject& root = world.createObject("character");
    root.setPosition(at);
    std::array<RigidBody*, 11> bodies{};
    std::array<RagdollJoint*, 11> joints{};
    for (std::size_t i = 0; i < kParts.size(); ++i) {
        const PartShape& part = kParts[i];
        SceneObject& object = world.createObject(part.name, &root);
        object.setLocalPosition(part.position);
        RigidBody& body = object.addComponent<RigidBody>();
        body.setMass(part.mass);
        // Keeps standing characters in the simulation; sleeping bodies would make the step look
        // cheaper.
        body.setSleepingAllowed(false);
        switch (part.kind) {
            case ShapeKind::Box: object.addComponent<BoxCollider>().setSize(part.size); break;
            case ShapeKind::Sphere: object.addComponent<SphereCollider>().setRadius(part.size.x); break;
            case ShapeKind::Capsule: {
                auto& capsule = object.addComponent<CapsuleCollider>();
                capsule.setRadius(part.size.x);
                capsule.setHeight(part.size.y);
                break;
            }
        }
        RagdollJoint& joint = object.addComponent<RagdollJoint>();
        JointSettings settings;
        settings.anchor = {0, part.anchorY, 0};
        // The hips get no connected body: their joint drives their rotation and leaves them free
        // to travel. The other parts are tied to their parent's body, which this loop has already
        // stored.
        if (i == Hips) {
            settings.linearFree = true;
            settings.xDrive = settings.yzDrive = {10000, 300, 10000};
        } else {
            joint.setConnectedBody(bodies[static_cast<std::size_t>(part.parent)]);
            settings.xDrive = settings.yzDrive = {3000, 60, 3000};
        }
        joint.setSettings(settings);
        bodies[i] = &body;
        joints[i] = &joint;
    }
    // Comes after the loop because the walker needs the finished joints array.
    if (walking) {
        Walker& walker = root.addComponent<Walker>();
        walker.joints = joints;
        walker.hips = bodies[Hips];
        walker.phase = phase;
    }
}

// Holds the world under test. physics is declared after world because it is built from it and must
// be destroyed first; the destructor unloads the objects while both still exist.
struct Shop {
    Shop(int characters, bool walking) {
        SceneObject& floor = world.createObject("floor");
        floor.setPosition({0, -0.5f, 0});
        floor.addComponent<BoxCollider>().setSize({200, 1, 200});
        for (int i = 0; i < 100; ++i) {
            SceneObject& box = world.createObject("good");
            // Ten boxes to a row: i = 37 gives column 7 and row 3, so x = -5 + 7.7 = 2.7, z = -12
            // + 2.7 = -9.3 and, with 37 % 3 = 1, y = 0.25.
            const std::div_t cell = std::div(i, 10);
            box.setPosition({-5 + static_cast<float>(cell.rem) * 1.1f, 0.2f + 0.05f * static_cast<float>(i % 3),
                             -12 + static_cast<float>(cell.quot) * 0.9f});
            box.setRotation(fromEuler({0, 17.0f * static_cast<float>(i), 0}));
            box.addComponent<RigidBody>().setMass(0.5f);
            box.addComponent<BoxCollider>().setSize({0.2f, 0.2f, 0.2f});
        }
        for (int i = 0; i < characters; ++i) {
            const std::div_t cell = std::div(i, 6);
            buildCharacter(world, {-9 + static_cast<float>(cell.rem) * 3.5f, 0, static_cast<float>(cell.quot) * 3.5f},
                           walking, 0.37f * static_cast<float>(i));
        }
        for (int i = 0; i < 200; ++i) world.runFrame(0.02);  // settle and fill every buffer
    }
    ~Shop() { world.unloadAll(); }

    // Averages over the bodies named Hips, which start at height 1, so a much lower result shows
    // that characters have collapsed. Returns 0 when there are none.
    float meanHipsHeight() {
        std::vector<RigidBody*> bodies;
        world.findComponents(bodies);
        float sum = 0;
        int count = 0;
        for (RigidBody* body : bodies) {
            if (body->sceneObject().name() != "Hips") continue;
            sum += body->position().y;
            ++count;
        }
        return count ? sum / static_cast<float>(count) : 0;
    }

    World world;
    PhysicsSystem physics{world};
};

// One physics step (a frame of exactly one step) with 100 loose boxes and N driven bodies,
// standing (walking = 0) or walking in circles (walking = 1); with heap allocations per step.
void BM_PhysicsStep(benchmark::State& state) {
    const int characters = static_cast<int>(state.range(0));
    Shop shop(characters, state.range(1) != 0);
    // Read after Shop is built, which keeps setup and settling out of the averages.
    const std::uint64_t newsBefore = allocation_counter::count();
    const std::size_t bulletBefore = bullet_allocation_counter::count();
    const std::uint64_t stepsBefore = shop.physics.physics().stepCount();
    for (auto _ : state) shop.world.runFrame(0.02);
    const double steps = static_cast<double>(shop.physics.physics().stepCount() - stepsBefore);
    state.counters["news_per_step"] = static_cast<double>(allocation_counter::count() - newsBefore) / steps;
    state.counters["bullet_allocs_per_step"] =
        static_cast<double>(bullet_allocation_counter::count() - bulletBefore) / steps;
    state.counters["hips_height"] = shop.meanHipsHeight();
    // Eleven parts to a character: 30 characters make 100 + 330 = 430 bodies.
    state.counters["bodies"] = 100 + 11.0 * characters;
}
BENCHMARK(BM_PhysicsStep)
    ->ArgsProduct({{1, 10, 30}, {0, 1}})
    ->ArgNames({"characters", "walking"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
