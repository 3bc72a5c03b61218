#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class AngularDriveConstraint;
}

namespace bench {

// A copy of a game physics world made directly in Bullet: the same bodies, shapes, masses, inertia,
// materials, sleeping, joints, limits, in-solver drives and solver settings, with none of the game's
// layer around them. It measures what that layer costs: the game's characters steer it through the
// drive targets and hips pushes their own step gives.
class PlainBulletWorld {
public:
    explicit PlainBulletWorld(btDiscreteDynamicsWorld& source, btScalar stepLength);
    ~PlainBulletWorld();
    PlainBulletWorld(const PlainBulletWorld&) = delete;
    PlainBulletWorld& operator=(const PlainBulletWorld&) = delete;

    // The copy of one of the source's rigid bodies.
    btRigidBody& copyOf(const btRigidBody& source) const;
    // Takes over the drive targets the source's joints hold now.
    void copyDriveTargets();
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
    struct DrivePair {
        const engine::AngularDriveConstraint* source;
        engine::AngularDriveConstraint* copy;
    };
    // Accepts the pairs the game's own filter accepts: something dynamic, or a trigger on a body,
    // and no two solids of one joint tree.
    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
    };

    btCollisionShape* copyShape(const btCollisionShape& source);
    btCollisionObject* copyObject(const btCollisionObject& source);
    // Numbers the source's joint trees: Bullet's user index 2 of their bodies, -1 for a free body.
    int treeOf(const btCollisionObject& source);
    btTypedConstraint* copyConstraint(btTypedConstraint& source);
    btRigidBody& mapped(const btRigidBody& source) const;

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    PairFilter filter_;
    btScalar stepLength_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints_;
    std::unordered_map<const btCollisionObject*, btCollisionObject*> copies_;
    std::unordered_map<const void*, int> trees_;
    std::vector<Follower> followers_;
    std::vector<DrivePair> drives_;
};

}  // namespace bench
