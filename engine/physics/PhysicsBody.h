#pragma once

#include "engine/physics/ForceMode.h"
#include "engine/physics/Pose.h"

#include <cstdint>
#include <memory>
#include <vector>

class btRigidBody;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btTransform;
class btVector3;

namespace engine {

class PhysicsCollider;
class PhysicsJoint;
class PhysicsWorld;

// A rigid body: dynamic (moved by gravity, forces, contacts and joints) or kinematic (moved only
// by code). Its pose is the pose of the object that carries it; velocities are those of its centre
// of mass, which lies at the volume-weighted centre of its solid colliders.
class PhysicsBody {
public:
    PhysicsBody(PhysicsWorld& world, const Pose& pose, float mass = 1);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    // The pose Bullet holds, read once per step (and after every move the game makes).
    const Pose& pose() const { return pose_; }
    // The pose between the last two steps, `alpha` from 0 (the step before) to 1 (the last one).
    Pose interpolatedPose(float alpha) const;
    // Places the body at once, keeping its velocities.
    void teleport(const Pose& pose);
    // Kinematic bodies: arrive at `pose` exactly at the next step, pushing what is in the way;
    // `pose()` is the target at once. One with joints makes the move during that step, so that the
    // parts jointed to it keep up instead of trailing a step behind. A dynamic body is teleported
    // instead.
    void moveKinematic(const Pose& pose);

    float mass() const { return mass_; }
    void setMass(float mass);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);

    Vec3 velocity() const;
    void setVelocity(const Vec3& velocity);
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& angularVelocity);
    // Ignored by kinematic bodies.
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    // Each step scales the velocities by 1 / (1 + damping * step).
    void setDamping(float linear, float angular);
    float linearDamping() const { return linearDamping_; }
    float angularDamping() const { return angularDamping_; }

    // A body that may sleep stops being simulated once it rests; characters never sleep.
    void setSleepingAllowed(bool allowed);
    bool sleepingAllowed() const { return sleepingAllowed_; }
    bool isSleeping() const;
    void wakeUp();

    Vec3 worldCenterOfMass() const;
    PhysicsWorld& world() const { return world_; }
    void setUser(void* user) { user_ = user; }
    void* user() const { return user_; }

    // For the physics sources.
    btRigidBody& bullet() const { return *body_; }
    static PhysicsBody* fromBullet(const btCollisionObject* object);
    PhysicsCollider* solidAt(int childIndex) const;
    std::uint32_t solidLayers() const { return solidLayers_; }
    bool hasSolids() const { return !solids_.empty(); }
    // Some solid collider of the body is heard (see PhysicsCollider::setHeard).
    bool heard() const { return heard_; }
    void refreshHeard();
    const Vec3& localCenterOfMass() const { return centerOfMass_; }
    Vec3 velocityBeforeStep() const { return velocityBeforeStep_; }
    void addCollider(PhysicsCollider& collider);
    void removeCollider(PhysicsCollider& collider);
    void addSolid(PhysicsCollider& collider);
    void removeSolid(PhysicsCollider& collider);
    void addJoint(PhysicsJoint& joint);
    void removeJoint(PhysicsJoint& joint);
    const std::vector<PhysicsJoint*>& joints() const { return joints_; }
    // The top body of the tree of joints this body hangs in (itself without a parent joint). The
    // solids of one tree never collide: a ragdoll's parts do not touch while it stands or walks.
    const PhysicsBody* jointRoot() const { return jointRoot_; }
    bool hasJoints() const { return !joints_.empty(); }
    // Finds the root again; true when it changed.
    bool refreshJointRoot();
    void beginStep();
    // Reads the pose back after a step that could move the body.
    void endStep();
    // Moves the body by `offset` after a step, keeping its speed and its pairs (a correction of the
    // step, not a teleport).
    void nudge(const Vec3& offset);
    // Asleep before and after the last step: nothing about it changed.
    bool restedInLastStep() const { return restedInLastStep_; }
    // Rebuilds the shape, centre of mass and inertia from the solid colliders, and lets the
    // broadphase find the body's pairs again (a solid came, went or moved on the body).
    void refreshShape();
    // The same after a solid changed its size: the body stays in the world, its bounds are updated
    // once and its pairs start afresh (see PhysicsWorld::refit).
    void reshape();

private:
    void rebuildShape();
    void refreshCompound(const btVector3& center);
    void afterShapeChange();
    void applyMassAndFlags();
    void reinsert();
    void refreshSweep();
    void capturePose();
    btTransform centerOfMassTransform(const Pose& pose) const;

    PhysicsWorld& world_;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCollisionShape> emptyShape_;
    std::unique_ptr<btCompoundShape> compound_;
    std::vector<PhysicsCollider*> colliders_;
    std::vector<PhysicsCollider*> solids_;
    std::vector<PhysicsJoint*> joints_;
    const PhysicsBody* jointRoot_ = this;
    Vec3 centerOfMass_{0, 0, 0};
    Vec3 unitInertia_{0.1f, 0.1f, 0.1f};  // inertia of the body at mass 1
    std::uint32_t solidLayers_ = 0;
    float mass_ = 1;
    bool kinematic_ = false;
    bool kinematicMovePending_ = false;  // toward pose_, in the next step
    bool sleepingAllowed_ = true;
    bool heard_ = false;
    bool restRecorded_ = false;  // asleep at the start of the step, resting pose and zero velocity recorded
    bool restedInLastStep_ = false;
    float linearDamping_ = 0;
    float angularDamping_ = 0.05f;
    Pose pose_;
    Pose previousPose_;
    Vec3 velocityBeforeStep_{0, 0, 0};
    void* user_ = nullptr;
};

}  // namespace engine
