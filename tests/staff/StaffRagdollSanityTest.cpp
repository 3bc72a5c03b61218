#include "tests/staff/StaffWorld.h"

#include "engine/physics/RagdollJoint.h"
#include "engine/physics/RigidBody.h"
#include "staff/SalesmanController.h"
#include "staff/SecurityController.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

bool isFinite(const engine::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Every body and joint of every salesman and guard of the scene, taken after the first steps.
struct StaffBodies {
    explicit StaffBodies(StaffWorld& shop) {
        std::vector<game::SalesmanController*> salesmen;
        std::vector<game::SecurityController*> guards;
        shop.world.findComponents(salesmen);
        shop.world.findComponents(guards);
        // A salesman's controller sits below his hips: Root/Body/Hips/Salesman.
        for (auto* salesman : salesmen) add(*salesman->sceneObject().parent()->parent()->parent());
        for (auto* guard : guards) add(guard->sceneObject());
        count = salesmen.size() + guards.size();
    }
    void add(engine::SceneObject& root) {
        engine::SceneObject& body = *root.find("Body");
        hips.push_back(body.find("Hips")->getComponent<engine::RigidBody>());
        for (std::size_t i = 0; i < body.childCount(); ++i) {
            engine::SceneObject& part = body.child(i);
            const auto* joint = part.getComponent<engine::RagdollJoint>();
            bodies.push_back(part.getComponent<engine::RigidBody>());
            if (joint && joint->connectedBody()) joints.push_back(joint);
        }
    }
    std::vector<const engine::RigidBody*> hips;
    std::vector<const engine::RigidBody*> bodies;
    std::vector<const engine::RagdollJoint*> joints;
    std::size_t count = 0;
};

}  // namespace

// Staff walking their rounds into walls, shelves, goods and each other for a minute: no part goes
// not-a-number or flies off, no joint comes apart, no one sinks into the floor, and they stand
// nearly all the time.
TEST(StaffRagdollSanity, AMinuteOfTheCrowdKeepsEveryRagdollWhole) {
    for (const std::string scene : {"staff-sandbox", "crowd-sandbox"}) {
        StaffWorld shop(scene);
        shop.runSeconds(0.2);
        StaffBodies staff(shop);
        ASSERT_GT(staff.count, 0u) << scene;
        float widestGap = 0;
        double gapSum = 0;
        int gapSamples = 0;
        float lowestHips = 10;
        float fastest = 0;
        int upright = 0;
        int samples = 0;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            shop.frame();
            for (const engine::RigidBody* body : staff.bodies) {
                ASSERT_TRUE(isFinite(body->position())) << scene << ": " << body->sceneObject().path();
                fastest = std::max(fastest, glm::length(body->velocity()));
            }
            for (const engine::RagdollJoint* joint : staff.joints) {
                // Measured against the anchors of the joint's rest pose, as the physics check does.
                const float gap = joint->anchorGap();
                widestGap = std::max(widestGap, gap);
                gapSum += gap;
                ++gapSamples;
            }
            for (const engine::RigidBody* hips : staff.hips) {
                lowestHips = std::min(lowestHips, hips->position().y);
                upright += hips->position().y > 0.8f;
                ++samples;
            }
        }
        // The physics check's limit; the joint projection takes back what a step leaves over 1 cm.
        EXPECT_LT(widestGap, 0.02f) << scene << ": a joint came apart";
        EXPECT_LT(gapSum / gapSamples, 0.004) << scene << ": the joints stretch in the ordinary walk";
        std::printf("%s: widest joint gap %.3f, mean %.4f, lowest hips %.2f, fastest part %.1f, upright %.1f %%\n",
                    scene.c_str(), widestGap, gapSum / gapSamples, lowestHips, fastest, 100.0 * upright / samples);
        EXPECT_GT(lowestHips, 0.08f) << scene << ": hips sank into the floor";
        EXPECT_LT(fastest, 25.0f) << scene << ": a part flew off";
        EXPECT_GT(static_cast<double>(upright) / samples, 0.9) << scene << ": staff should walk, not crawl";
    }
}
