/*
 * Owns the Bullet world with its solver, dispatcher and broadphase, steps it, and answers overlap
 * queries. simulate() brings joint trees and reserved memory up to date, moves the colliders that
 * follow bodies, advances one step and lets the tracker compare contacts; the resulting events
 * wait until dispatchContacts(). Queries between steps first refresh followers and bounds through
 * a stale flag. Bodies and colliders are registered by plain pointer and are not owned here.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/log/Log.h"
#include "engine/physics/BroadphaseFilter.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/OverlapCollector.h"
#include "engine/physics/PairCacheRoom.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/ReservingDispatcher.h"
#include "engine/physics/ReservingSolver.h"
#include "engine/physics/SweptDynamicsWorld.h"
#include "engine/physics/TriggerDepthSolver.h"

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btHashedSimplePairCache.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

using bulletmath::toBt;

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : settings_(settings) {
    if (settings_.stepLength <= 0) {
        log::error("physics step length {} is not positive; using 0.02", settings_.stepLength);
        settings_.stepLength = 0.02f;
    }
    bullet_memory::install();
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    // Every pair of convex shapes without an algorithm of its own goes through this one.
    depthSolver_ = std::make_unique<TriggerDepthSolver>();
    // Bullet's default configuration returns its shared convex against convex factory for a
    // capsule and a box, which is what makes the cast valid. Setting the solver on that one object
    // reaches the other pairs that use it.
    auto* convexPairs = static_cast<btConvexConvexAlgorithm::CreateFunc*>(
        configuration_->getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE));
    convexPairs->m_pdSolver = depthSolver_.get();
    dispatcher_ = std::make_unique<ReservingDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    reservePairs(*broadphase_->getOverlappingPairCache(), *dispatcher_, kPairRoom);
    // A step's island lists (bodies, manifolds and joints, gathered and batched) double as they fill,
    // out of reach; blocks of their sizes past 4 KiB wait in the block pool rather than the heap.
    for (const std::size_t bytes : {std::size_t{8} * 1024, std::size_t{16} * 1024}) {
        bullet_memory::reserve(bytes, kIslandLists);
    }
    // Two compounds that touch keep a cache of their children's pairs, made when they meet.
    bullet_memory::reserveObjects(sizeof(btHashedSimplePairCache), kCompoundPairRoom);
    solver_ = std::make_unique<ReservingSolver>();
    world_ =
        std::make_unique<SweptDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), configuration_.get());
    // Installed before any body can join the world, so no pair forms without passing it.
    filter_ = std::make_unique<BroadphaseFilter>(layers_);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    setGravity(settings_.gravity);
    setSolverIterations(settings_.solverIterations);
}

// Bodies and colliders are expected to be gone already. Leftovers are only counted in the log,
// since the lists do not own them.
PhysicsWorld::~PhysicsWorld() {
    if (!bodies_.empty() || !colliders_.empty()) {
        log::error("physics world destroyed with {} bodies and {} colliders still in it", bodies_.size(),
                   colliders_.size());
    }
}

// Takes effect from the next step for the world's own count. Joints that are already built keep
// the iteration count they took in PhysicsJoint::build().
void PhysicsWorld::setSolverIterations(int iterations) {
    if (iterations < 1) {
        log::error("solver iterations {} must be at least 1; keeping {}", iterations, settings_.solverIterations);
        return;
    }
    settings_.solverIterations = iterations;
    world_->getSolverInfo().m_numIterations = iterations;
}

void PhysicsWorld::setGravity(const Vec3& gravity) {
    settings_.gravity = gravity;
    world_->setGravity(toBt(gravity));
}

// For callers with nothing to do between the two halves; PhysicsSystem calls them separately to
// write poses to the scene before the hooks run.
void PhysicsWorld::step() {
    simulate();
    dispatchContacts();
}

void PhysicsWorld::simulate() {
    // Comes first because the pairs and the joint projection of this step depend on which tree
    // each body belongs to.
    refreshJointTrees();
    keepRoom();
    for (PhysicsBody* body : bodies_) body->beginStep();
    moveFollowers();
    // With zero substeps Bullet advances by exactly the given time in one step, without collecting
    // leftover time or interpolating.
    world_->stepSimulation(settings_.stepLength, 0);
    world_->releaseSweeps();
    world_->finishKinematicMoves();
    for (PhysicsBody* body : bodies_) body->endStep();
    projection_.apply();
    ++steps_;
    // Bodies have moved, so the next query must bring followers and bounds up to date again.
    queriesStale_ = true;
    // Only records what began, lasted or ended; no hook runs until dispatchContacts().
    tracker_.update(*dispatcher_);
}

// The level's bodies, colliders and joints are all in by the first step after it loads.
void PhysicsWorld::keepRoom() {
    const int objects = world_->getNumCollisionObjects();
    const int joints = world_->getNumConstraints();
    solver_->keepRoom(static_cast<int>(bodies_.size()), objects, joints);
    world_->reserveStepLists(bodies_.size(), objects, joints);
    // Takes the larger of a share per object and one and a half times the present count, so 200
    // live manifolds ask for room for at least 300.
    dispatcher_->reserveManifolds(std::max(kManifoldsPerObject * objects, dispatcher_->getNumManifolds() * 3 / 2));
    tracker_.reserve(colliders_.size());
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() { return *world_; }

void PhysicsWorld::addKinematicMove(btRigidBody& body, const btTransform& target) {
    world_->addKinematicMove(body, target);
}

void PhysicsWorld::dispatchContacts() { tracker_.dispatch(listener_); }

int PhysicsWorld::overlapSphere(const Vec3& center, float radius, std::span<PhysicsCollider*> results,
                                std::uint32_t layerMask, bool includeTriggers) {
    // A zero or negative radius becomes a tenth of a millimetre, which turns the query into a
    // point test.
    const btSphereShape sphere(std::max(radius, 1e-4f));
    return overlap(sphere, center, identityRotation(), std::nullopt, results, layerMask, includeTriggers);
}

// Bullet's capsule height is the distance between the two end centres, so the length goes in
// without the radius: points at heights 0 and 2 with radius 0.5 give height 2, centre 1 and a
// total extent of 3.
int PhysicsWorld::overlapCapsule(const Vec3& point0, const Vec3& point1, float radius,
                                 std::span<PhysicsCollider*> results, std::uint32_t layerMask, bool includeTriggers) {
    const Vec3 along = point1 - point0;
    const float length = glm::length(along);
    // Ends that nearly coincide have no direction to normalize; the capsule is then practically a
    // sphere and any rotation will do.
    const Quat rotation = length > 1e-6f ? Quat(kUp, along / length) : identityRotation();
    const btCapsuleShape capsule(std::max(radius, 1e-4f), length);
    return overlap(capsule, (point0 + point1) * 0.5f, rotation, point0, results, layerMask, includeTriggers);
}

// Shared by the sphere and capsule queries. A temporary object that never joins the world is
// tested against it, the collector gathers touches into the scratch list, and the list is reduced
// to one touch per collider and sorted before it is copied out.
int PhysicsWorld::overlap(const btCollisionShape& shape, const Vec3& position, const Quat& rotation,
                          std::optional<Vec3> anchor, std::span<PhysicsCollider*> results, std::uint32_t layerMask,
                          bool includeTriggers) {
    prepareQueries();
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    probe.setWorldTransform(btTransform(toBt(rotation), toBt(position)));
    queryScratch_.clear();
    OverlapCollector collector(probe, layerMask, includeTriggers, anchor, queryScratch_);
    world_->contactTest(&probe, collector);
    // Each collider once, at its nearest touch; whole millimetres, so that the order does not hang on
    // rounding, then creation order.
    const auto byCollider = [](const OverlapTouch& a, const OverlapTouch& b) {
        return a.collider->id() != b.collider->id() ? a.collider->id() < b.collider->id() : a.distance2 < b.distance2;
    };
    // Sorting by id puts a collider's touches side by side with the nearest in front, and
    // std::unique keeps the first of each run.
    std::sort(queryScratch_.begin(), queryScratch_.end(), byCollider);
    queryScratch_.erase(
        std::unique(queryScratch_.begin(), queryScratch_.end(),
                    [](const OverlapTouch& a, const OverlapTouch& b) { return a.collider == b.collider; }),
        queryScratch_.end());
    const auto millimetres = [](const OverlapTouch& touch) { return std::lround(std::sqrt(touch.distance2) * 1000); };
    // Touches at 12.3 mm for id 3 and 11.9 mm for id 7 both round to 12, so id 3 comes first.
    // Comparing rounded values keeps the order consistent, as std::sort requires; a tolerance on
    // the difference would not.
    std::sort(queryScratch_.begin(), queryScratch_.end(), [&](const OverlapTouch& a, const OverlapTouch& b) {
        const long nearA = millimetres(a);
        const long nearB = millimetres(b);
        return nearA != nearB ? nearA < nearB : a.collider->id() < b.collider->id();
    });
    // Cut only after sorting, so a short result span receives the nearest colliders. A count equal
    // to the span's size can mean that more were touching.
    const std::size_t count = std::min(queryScratch_.size(), results.size());
    for (std::size_t i = 0; i < count; ++i) results[i] = queryScratch_[i].collider;
    return static_cast<int>(count);
}

// Several queries in a row pay for this once. Followers move before the bounds are computed, or
// their bounds would belong to the old places.
void PhysicsWorld::prepareQueries() {
    if (!queriesStale_) return;
    moveFollowers();
    world_->updateAabbs();
    queriesStale_ = false;
}

void PhysicsWorld::refreshJointTrees() {
    if (!jointsChanged_) return;
    jointsChanged_ = false;
    // A body that joined or left a tree asks the broadphase again, which drops or finds its pairs.
    for (PhysicsBody* body : bodies_) {
        if (body->refreshJointRoot()) world_->refreshBroadphaseProxy(&body->bullet());
    }
    // Waits until the loop has refreshed the root of every body.
    projection_.rebuild(bodies_);
}

void PhysicsWorld::moveFollowers() {
    for (PhysicsCollider* collider : followers_) {
        // A sleeping body does not move, so its collider is already in place.
        if (!collider->body()->isSleeping()) collider->followBody();
    }
}

void PhysicsWorld::addFollower(PhysicsCollider& collider) { followers_.push_back(&collider); }

void PhysicsWorld::removeFollower(PhysicsCollider& collider) {
    followers_.erase(std::remove(followers_.begin(), followers_.end(), &collider), followers_.end());
}

// Ids rise with each registration, which is why overlap() can use them as creation order to break
// ties.
std::uint32_t PhysicsWorld::registerCollider(PhysicsCollider& collider) {
    colliders_.push_back(&collider);
    return nextColliderId_++;
}

void PhysicsWorld::unregisterCollider(PhysicsCollider& collider) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &collider), colliders_.end());
}

void PhysicsWorld::registerBody(PhysicsBody& body) { bodies_.push_back(&body); }

void PhysicsWorld::unregisterBody(PhysicsBody& body) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &body), bodies_.end());
}

// The listener goes along so that pairs ended here can be reported; contact hooks may therefore
// run before this returns.
void PhysicsWorld::forgetContacts(PhysicsCollider& collider) { tracker_.forget(collider, listener_); }

// To be called after an object's shape has changed. The bounds are updated first, then the cached
// collision data of its pairs is dropped where it no longer fits; the pairs themselves stay and
// get fresh algorithms when they are next processed.
void PhysicsWorld::refit(btCollisionObject& object, bool sameShape) {
    world_->updateSingleAabb(&object);
    markMoved();
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    // Without a proxy the object is not in the broadphase and has no pairs to clean.
    if (!proxy) return;
    btOverlappingPairCache& pairs = *world_->getBroadphase()->getOverlappingPairCache();
    // Bullet picks a pair's algorithm by the types of both shapes, so a replaced shape invalidates
    // it for all partners, compounds included.
    if (!sameShape) {
        pairs.cleanProxyFromPairs(proxy, dispatcher_.get());
        return;
    }
    // A kept compound's pairs see its children change and rebuild their parts themselves; so do
    // the pairs of a resized shape with a compound, whose parts Bullet refreshes (starting them
    // afresh would allocate the compound's lists again).
    if (object.getCollisionShape()->isCompound()) return;
    struct CleanConvexPairs : btOverlapCallback {
        CleanConvexPairs(btBroadphaseProxy* own, btOverlappingPairCache& cache, btDispatcher& by)
            : self(own), pairs(cache), dispatcher(by) {}
        // Visits the whole pair cache, so pairs of other objects are passed over. Returning false
        // keeps the pair; true would tell Bullet to remove it.
        bool processOverlap(btBroadphasePair& pair) override {
            if (pair.m_pProxy0 != self && pair.m_pProxy1 != self) return false;
            const btBroadphaseProxy* other = pair.m_pProxy0 == self ? pair.m_pProxy1 : pair.m_pProxy0;
            const auto* partner = static_cast<const btCollisionObject*>(other->m_clientObject);
            if (!partner->getCollisionShape()->isCompound()) pairs.cleanOverlappingPair(pair, &dispatcher);
            return false;
        }
        btBroadphaseProxy* self;
        btOverlappingPairCache& pairs;
        btDispatcher& dispatcher;
    } clean(proxy, pairs, *dispatcher_);
    pairs.processAllOverlappingPairs(&clean, dispatcher_.get());
}

// Wakes the direct neighbours of an object, as found by the last collision pass, for instance when
// a support is about to change and a sleeping body would stay hanging.
void PhysicsWorld::wakeTouching(const btCollisionObject& object) {
    const int manifolds = dispatcher_->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
        // A manifold can exist for a pair that is merely close, and those partners need no waking.
        if (manifold->getNumContacts() == 0) continue;
        const btCollisionObject* other = nullptr;
        if (manifold->getBody0() == &object) other = manifold->getBody1();
        if (manifold->getBody1() == &object) other = manifold->getBody0();
        // The object may be either side of the manifold. Forcing matters because Bullet's plain
        // activate() passes over static and kinematic objects.
        if (other) const_cast<btCollisionObject*>(other)->activate(true);
    }
}

}  // namespace engine
