#pragma once

#include "engine/physics/ContactTracker.h"
#include "engine/physics/JointProjection.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/OverlapTouch.h"
#include "engine/physics/PhysicsSettings.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class btBroadphaseInterface;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btCollisionShape;
class btRigidBody;
class btTransform;

namespace engine {

class BroadphaseFilter;
class ContactListener;
class PhysicsBody;
class PhysicsCollider;
class ReservingDispatcher;
class ReservingSolver;
class SweptDynamicsWorld;
class TriggerDepthSolver;

// A Bullet dynamics world advanced in fixed steps, with the game's layer matrix, contact and
// trigger tracking per collider pair, and overlap queries. Bodies, colliders and joints register
// themselves with it and must be destroyed before it.
class PhysicsWorld {
public:
    // Room made ahead: the largest level holds about 530 broadphase pairs, and touching pairs
    // (manifolds) to three per collision object in the busiest steps, four with room to spare.
    static constexpr int kPairRoom = 1024;
    static constexpr int kManifoldsPerObject = 4;
    static constexpr std::size_t kIslandLists = 8;
    static constexpr std::size_t kCompoundPairRoom = 256;

    explicit PhysicsWorld(const PhysicsSettings& settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Advances one fixed step, then reports the step's contact events to the listener.
    void step();
    // The two halves of a step, for hosts that write poses back in between.
    void simulate();
    void dispatchContacts();
    float stepLength() const { return settings_.stepLength; }
    std::uint64_t stepCount() const { return steps_; }
    void setSolverIterations(int iterations);
    int solverIterations() const { return settings_.solverIterations; }
    const PhysicsSettings& settings() const { return settings_; }
    void setGravity(const Vec3& gravity);
    const Vec3& gravity() const { return settings_.gravity; }
    LayerMatrix& layers() { return layers_; }
    const LayerMatrix& layers() const { return layers_; }
    void setContactListener(ContactListener* listener) { listener_ = listener; }

    // Colliders touching the sphere or capsule, on a layer in `layerMask`, written into `results` up to
    // its size. Returns the number written. Triggers count only when asked. A sphere lists them in
    // creation order; a capsule, a reach from `point0`, lists the ones it touches nearest `point0`
    // first (to the millimetre; then in creation order), so a reach finds what stands in front first.
    int overlapSphere(const Vec3& center, float radius, std::span<PhysicsCollider*> results,
                      std::uint32_t layerMask = 0xffffffffu, bool includeTriggers = false);
    int overlapCapsule(const Vec3& point0, const Vec3& point1, float radius, std::span<PhysicsCollider*> results,
                       std::uint32_t layerMask = 0xffffffffu, bool includeTriggers = false);

    // For the physics sources.
    btDiscreteDynamicsWorld& bullet();
    std::uint32_t registerCollider(PhysicsCollider& collider);
    void unregisterCollider(PhysicsCollider& collider);
    void registerBody(PhysicsBody& body);
    void unregisterBody(PhysicsBody& body);
    void forgetContacts(PhysicsCollider& collider);
    void wakeTouching(const btCollisionObject& object);
    // An object whose shape changed in place or was replaced (`sameShape` false): its bounds are
    // updated and its pairs start afresh, so that no contact from the old shape is kept; the object
    // stays in the world.
    void refit(btCollisionObject& object, bool sameShape);
    void markMoved() { queriesStale_ = true; }
    // For the bodies: a kinematic body moves onto `target` (its centre of mass) during the next step.
    void addKinematicMove(btRigidBody& body, const btTransform& target);
    void markJointsChanged() { jointsChanged_ = true; }
    std::size_t bodyCount() const { return bodies_.size(); }
    void addFollower(PhysicsCollider& collider);
    void removeFollower(PhysicsCollider& collider);

private:
    int overlap(const btCollisionShape& shape, const Vec3& position, const Quat& rotation, std::optional<Vec3> anchor,
                std::span<PhysicsCollider*> results, std::uint32_t layerMask, bool includeTriggers);
    void prepareQueries();
    // Room in the step's working lists, kept ahead of what the world holds.
    void keepRoom();
    void moveFollowers();
    void refreshJointTrees();

    PhysicsSettings settings_;
    LayerMatrix layers_;
    std::unique_ptr<TriggerDepthSolver> depthSolver_;  // outlives the algorithms that hold it
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<ReservingDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<ReservingSolver> solver_;
    std::unique_ptr<SweptDynamicsWorld> world_;
    std::unique_ptr<BroadphaseFilter> filter_;
    ContactTracker tracker_;
    JointProjection projection_{settings_.jointProjectionGap};
    ContactListener* listener_ = nullptr;
    std::vector<PhysicsBody*> bodies_;
    std::vector<PhysicsCollider*> colliders_;
    std::vector<PhysicsCollider*> followers_;  // collision objects of their own that move with a body
    std::vector<OverlapTouch> queryScratch_;
    std::uint32_t nextColliderId_ = 1;
    std::uint64_t steps_ = 0;
    bool queriesStale_ = true;
    bool jointsChanged_ = false;
};

}  // namespace engine
