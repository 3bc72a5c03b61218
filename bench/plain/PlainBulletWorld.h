#pragma once

#include "engine/physics/LayerMatrix.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class AngularDriveConstraint;
class JointLimitsConstraint;
class PhysicsWorld;
}  // namespace engine

namespace bench {

// A copy of a game physics world made directly in Bullet: the same bodies, shapes, masses, inertia,
// materials, sleeping, joints, limits, in-solver drives and solver settings, with none of the game's
// layer around them. It measures what that layer costs: either the game's characters steer it through
// the drive targets and hips pushes their own step gives, or it follows the source's whole state at
// the start of each step, so both worlds solve the same step.
class PlainBulletWorld {
public:
    explicit PlainBulletWorld(engine::PhysicsWorld& source);
    ~PlainBulletWorld();
    PlainBulletWorld(const PlainBulletWorld&) = delete;
    PlainBulletWorld& operator=(const PlainBulletWorld&) = delete;

    // The copy of one of the source's rigid bodies.
    btRigidBody& copyOf(const btRigidBody& source) const;
    // Takes over the drive targets the source's joints hold now.
    void copyDriveTargets();
    // Whether the source still holds the objects, filters and constraints this copy was made of.
    bool matches() const;
    // Takes over what the source's objects start their next step with: poses, velocities, forces,
    // sleep, and the drives' targets and strengths.
    void follow();
    // The movement's push: the velocity change that brings the body's velocity to `velocity`.
    static void push(btRigidBody& body, const btVector3& velocity);
    // One fixed step, as the game takes it (no substeps), with its triggers following their bodies.
    void step();
    btDiscreteDynamicsWorld& bullet() { return *world_; }

private:
    struct Follower {
        btCollisionObject* object;
        const btRigidBody* body;  // the source's body while copying, then its copy
        btTransform offset;       // the object's pose in its body's centre-of-mass frame
    };
    // A source object, its copy, and what decides its pairs when the copy is made.
    struct ObjectPair {
        const btCollisionObject* source;
        btCollisionObject* copy;
        int flags;
        const btCollisionShape* shape;
        int children;  // of a compound shape, which changes in place
    };
    struct DrivePair {
        const engine::AngularDriveConstraint* source;
        engine::AngularDriveConstraint* copy;
    };
    struct LimitsPair {
        engine::JointLimitsConstraint* copy;
        const engine::AngularDriveConstraint* sourceDrive;
    };
    // What the game's pair filter knows of a source object, taken when it is copied; a copy's user
    // index names its party.
    struct Party {
        int body = -1;  // the body the object is or follows
        int tree = -1;  // the joint tree of that body, -1 for a body without joints
        bool dynamic = false;
        bool trigger = false;
        std::uint32_t layers = 0;
    };
    // Accepts the pairs the game's own filter accepts: colliding layers, something dynamic or a
    // trigger on a body, never two parts of one body, no two solids of one joint tree.
    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
        const std::vector<Party>* parties = nullptr;
        engine::LayerMatrix layers;
    };

    btCollisionShape* copyShape(const btCollisionShape& source);
    btCollisionObject* copyObject(const btCollisionObject& source);
    // Numbers the source's joint trees: Bullet's user index 2 of their bodies, -1 for a free body.
    int treeOf(const btCollisionObject& source);
    // The party of a source object; false for one the game's filter pairs with nothing.
    bool partyOf(const btCollisionObject& source, Party& party);
    int bodyIndex(const void* body);
    btTypedConstraint* copyConstraint(btTypedConstraint& source);
    btRigidBody& mapped(const btRigidBody& source) const;

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    PairFilter filter_;
    btDiscreteDynamicsWorld& source_;
    btScalar stepLength_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints_;
    std::unordered_map<const btCollisionObject*, btCollisionObject*> copies_;
    std::vector<ObjectPair> pairs_;
    std::vector<const btTypedConstraint*> sourceConstraints_;
    std::unordered_map<const void*, int> trees_;
    std::unordered_map<const void*, int> bodies_;
    std::vector<Party> parties_;
    std::vector<Follower> followers_;
    std::vector<DrivePair> drives_;
    std::vector<LimitsPair> limits_;
};

}  // namespace bench
