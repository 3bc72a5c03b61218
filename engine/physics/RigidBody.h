#pragma once

#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>

namespace engine {

// Puts its object under the physics: the colliders at and below it move with it. Code that moves the
// object (or an ancestor) teleports the body before the next step; after each step the body's pose
// is written back to the object. Drawing shows the pose interpolated between the last two steps.
class RigidBody : public Component {
public:
    void describe(FieldVisitor& visitor) override;
    void onEnable() override;
    void onDisable() override;

    float mass() const { return mass_; }
    void setMass(float mass);
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic);
    float drag() const { return drag_; }
    float angularDrag() const { return angularDrag_; }
    void setDrag(float drag, float angularDrag);
    // Characters turn sleeping off: a resting body otherwise stops being simulated.
    bool sleepingAllowed() const { return sleepingAllowed_; }
    void setSleepingAllowed(bool allowed);

    // The simulated pose (the object's pose after the last step or teleport).
    Vec3 position() const;
    Quat rotation() const;
    Vec3 velocity() const;
    void setVelocity(const Vec3& velocity);
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& angularVelocity);
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // Kinematic bodies reach the pose at the next step and push what is in the way.
    void movePosition(const Vec3& position);
    void moveRotation(const Quat& rotation);
    Vec3 worldCenterOfMass() const;
    bool isSleeping() const;
    void wakeUp();

    // For the physics system.
    PhysicsBody* physics() const { return physics_.get(); }
    int depth() const { return depth_; }
    void syncFromScene();
    void writeToScene();
    // After a step: a body whose pose or speed is not a number goes back to its object's pose and
    // stays frozen (kinematic), logged once. True when that happened.
    bool holdIfNotFinite();
    bool frozen() const { return frozen_; }
    void recordRevision();
    void showInterpolated(float alpha);

private:
    void refreshCollidersBelow();

    float mass_ = 1;
    bool isKinematic_ = false;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool sleepingAllowed_ = true;
    std::unique_ptr<PhysicsBody> physics_;
    Pose pendingMove_;
    std::uint64_t seenRevision_ = 0;
    int depth_ = 0;
    bool shownAtRest_ = false;  // asleep and drawn where it rests
    bool frozen_ = false;
};

}  // namespace engine
