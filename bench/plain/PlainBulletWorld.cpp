/*
 * Rebuilds a game physics world as a separate Bullet world, so that the same step can be solved on
 * its own. The constructor copies the settings, then the objects, then the constraints, and keeps
 * tables that pair copies with their sources. Before a step the caller checks matches(), builds a
 * new copy if that fails, and calls follow() to take over the source's current state; step() then
 * advances the copy. Collision pairs are filtered by the party recorded for an object while it is
 * copied. The source world is held by reference and must outlive the copy.
 */
#include "bench/plain/PlainBulletWorld.h"

#include "engine/physics/AngularDriveConstraint.h"
#include "engine/physics/JointLimitsConstraint.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <cstdio>
#include <cstdlib>

namespace bench {

namespace {

// Stops the process rather than leaving something out, since a copy lacking a shape or a
// constraint would solve a different step.
[[noreturn]] void refuse(const char* what, int type) {
    std::fprintf(stderr, "plain Bullet copy: %s of type %d is not copied\n", what, type);
    std::abort();
}

void copyLimits(btGeneric6DofSpring2Constraint& from, btGeneric6DofSpring2Constraint& to) {
    btVector3 low;
    btVector3 high;
    from.getLinearLowerLimit(low);
    from.getLinearUpperLimit(high);
    to.setLinearLowerLimit(low);
    to.setLinearUpperLimit(high);
    from.getAngularLowerLimit(low);
    from.getAngularUpperLimit(high);
    to.setAngularLowerLimit(low);
    to.setAngularUpperLimit(high);
    btTranslationalLimitMotor2& linear = *from.getTranslationalLimitMotor();
    for (int axis = 0; axis < 3; ++axis) {
        // The stop ERP is carried over for locked linear axes only, those with equal limits; other
        // axes keep the new constraint's own value.
        if (linear.m_lowerLimit[axis] == linear.m_upperLimit[axis])
            to.setParam(BT_CONSTRAINT_STOP_ERP, linear.m_stopERP[axis], axis);
    }
    to.setOverrideNumSolverIterations(from.getOverrideNumSolverIterations());
}

// Lets matches() notice a compound that gained or lost children while keeping its address.
int childCount(const btCollisionShape& shape) {
    return shape.isCompound() ? static_cast<const btCompoundShape&>(shape).getNumChildShapes() : 0;
}

btScalar inverseOrZero(btScalar value) { return value > 0 ? 1 / value : 0; }

}  // namespace

// The order of the checks sets their precedence. Objects without a party never pair, nor do two
// objects of one body, nor layers that do not meet. Triggers are settled before the joint tree is
// looked at, so a trigger can meet a solid of its own tree.
bool PlainBulletWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const int index0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject)->getUserIndex();
    const int index1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject)->getUserIndex();
    if (index0 < 0 || index1 < 0) return false;
    const Party& a = (*parties)[static_cast<std::size_t>(index0)];
    const Party& b = (*parties)[static_cast<std::size_t>(index1)];
    if (a.body >= 0 && a.body == b.body) return false;
    if (!layers.anyCollide(a.layers, b.layers)) return false;
    if (a.trigger || b.trigger) return a.body >= 0 || b.body >= 0;
    // treeOf gives -1 to bodies without joints; without the >= 0 test they would all count as one
    // tree and pass through each other.
    if (a.tree >= 0 && a.tree == b.tree) return false;
    // Drops pairs in which neither side can be pushed, such as two kinematic bodies.
    return a.dynamic || b.dynamic;
}

// The filter is in place before the first object enters the world, and the objects are copied
// before the constraints, which look their bodies up in copies_.
PlainBulletWorld::PlainBulletWorld(engine::PhysicsWorld& source)
    : source_(source.bullet()), stepLength_(source.stepLength()) {
    // The filter points at parties_ itself, so it sees the entries copyObject adds later.
    filter_.parties = &parties_;
    filter_.layers = source.layers();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher_, &broadphase_, &solver_, &configuration_);
    world_->getPairCache()->setOverlapFilterCallback(&filter_);
    world_->setGravity(source_.getGravity());
    world_->getSolverInfo() = source_.getSolverInfo();
    world_->setForceUpdateAllAabbs(source_.getForceUpdateAllAabbs());
    const btCollisionObjectArray& objects = source_.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* copy = copyObject(*objects[i]);
        copies_[objects[i]] = copy;
        // Kept in the source array's order, which matches() compares index by index. The flags are
        // the source's, since the copy drops the material callback bit.
        pairs_.push_back({objects[i], copy, objects[i]->getCollisionFlags(), objects[i]->getCollisionShape(),
                          childCount(*objects[i]->getCollisionShape())});
    }
    // copyObject stored the source's body here, because a collider may come before its body in the
    // array. Now that all objects are copied, each is swapped for its copy.
    for (Follower& follower : followers_) follower.body = &copyOf(*follower.body);
    for (int i = 0; i < source_.getNumConstraints(); ++i) {
        btTypedConstraint& constraint = *source_.getConstraint(i);
        const btRigidBody& a = constraint.getRigidBodyA();
        const btRigidBody& b = constraint.getRigidBodyB();
        // Bullet keeps linked bodies apart when the joint was added with that wish.
        const bool apart = !a.checkCollideWithOverride(&b);
        world_->addConstraint(copyConstraint(constraint), apart);
        // Grows in step with constraints_, so in follow() one index finds both a constraint and
        // its copy.
        sourceConstraints_.push_back(&constraint);
    }
    // A joint's limits read its drive, which is copied after them.
    for (const LimitsPair& limits : limits_) {
        for (const DrivePair& drive : drives_) {
            if (drive.source == limits.sourceDrive) limits.copy->setDrive(drive.copy);
        }
    }
}

// The world holds plain pointers, so its contents are taken out before their owners are destroyed.
// Constraints go first, as they refer to bodies, and from the back, as each removal shortens the
// list.
PlainBulletWorld::~PlainBulletWorld() {
    for (int i = world_->getNumConstraints() - 1; i >= 0; --i) world_->removeConstraint(world_->getConstraint(i));
    for (const auto& object : objects_) world_->removeCollisionObject(object.get());
}

// The returned shape is owned by shapes_. A compound copies its children by recursion, so they are
// stored before it.
btCollisionShape* PlainBulletWorld::copyShape(const btCollisionShape& source) {
    std::unique_ptr<btCollisionShape> copy;
    switch (source.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(source);
            // The btBoxShape constructor expects the outer half extents and takes the margin off
            // itself; passing reduced ones would make the box too small.
            copy = std::make_unique<btBoxShape>(box.getHalfExtentsWithMargin());
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            copy = std::make_unique<btSphereShape>(static_cast<const btSphereShape&>(source).getRadius());
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(source);
            if (capsule.getUpAxis() != 1) refuse("capsule not along Y", capsule.getUpAxis());
            // The height argument is the distance between the centres of the end spheres: radius
            // 0.5 and half height 1 give height 2 and a total length of 3.
            copy = std::make_unique<btCapsuleShape>(capsule.getRadius(), 2 * capsule.getHalfHeight());
            break;
        }
        case COMPOUND_SHAPE_PROXYTYPE: {
            const auto& compound = static_cast<const btCompoundShape&>(source);
            auto children = std::make_unique<btCompoundShape>(true, compound.getNumChildShapes());
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                children->addChildShape(compound.getChildTransform(i), copyShape(*compound.getChildShape(i)));
            }
            copy = std::move(children);
            break;
        }
        case EMPTY_SHAPE_PROXYTYPE: copy = std::make_unique<btEmptyShape>(); break;
        default: refuse("shape", source.getShapeType());
    }
    if (source.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) copy->setMargin(source.getMargin());
    copy->setLocalScaling(source.getLocalScaling());
    shapes_.push_back(std::move(copy));
    return shapes_.back().get();
}

// Numbers bodies 0, 1, 2 in order of first sight; a known key keeps its number. A body and the
// colliders attached to it thus share an index, by which the filter tells that they belong
// together.
int PlainBulletWorld::bodyIndex(const void* body) {
    return bodies_.try_emplace(body, static_cast<int>(bodies_.size())).first->second;
}

// False means the object takes no part in collisions: a body without solids, or an object the
// engine does not know. copyObject then gives it index -1, which the filter rejects.
bool PlainBulletWorld::partyOf(const btCollisionObject& source, Party& party) {
    if (const engine::PhysicsBody* body = engine::PhysicsBody::fromBullet(&source)) {
        if (!body->hasSolids()) return false;
        party.body = bodyIndex(body);
        party.tree = treeOf(source);
        party.dynamic = !body->isKinematic();
        party.layers = body->solidLayers();
        return true;
    }
    const engine::PhysicsCollider* collider = engine::PhysicsCollider::fromBullet(&source, -1);
    if (!collider) return false;
    if (collider->body()) party.body = bodyIndex(collider->body());
    party.dynamic = collider->body() && !collider->body()->isKinematic();
    party.trigger = collider->isTrigger();
    // A one-bit mask, so that one collider compares with a body's set of layers: layer 3 becomes
    // 8.
    party.layers = 1u << collider->layer();
    return true;
}

// Bodies with the same joint root share a number. A body that is its own root and has no joints
// belongs to no tree.
int PlainBulletWorld::treeOf(const btCollisionObject& source) {
    const engine::PhysicsBody* body = engine::PhysicsBody::fromBullet(&source);
    if (!body || (body->jointRoot() == body && !body->hasJoints())) return -1;
    return trees_.try_emplace(body->jointRoot(), static_cast<int>(trees_.size())).first->second;
}

// The party and user index are set before the object is added to the world, because the filter
// reads them once the broadphase looks for pairs.
btCollisionObject* PlainBulletWorld::copyObject(const btCollisionObject& source) {
    btCollisionShape* shape = copyShape(*source.getCollisionShape());
    std::unique_ptr<btCollisionObject> copy;
    if (const btRigidBody* body = btRigidBody::upcast(&source)) {
        const btVector3 inverseInertia = body->getInvInertiaDiagLocal();
        const btVector3 inertia(inverseOrZero(inverseInertia.x()), inverseOrZero(inverseInertia.y()),
                                inverseOrZero(inverseInertia.z()));
        btRigidBody::btRigidBodyConstructionInfo info(inverseOrZero(body->getInvMass()), nullptr, shape, inertia);
        auto rigid = std::make_unique<btRigidBody>(info);
        rigid->setCenterOfMassTransform(body->getCenterOfMassTransform());
        rigid->setLinearVelocity(body->getLinearVelocity());
        rigid->setAngularVelocity(body->getAngularVelocity());
        rigid->setDamping(body->getLinearDamping(), body->getAngularDamping());
        rigid->setSleepingThresholds(body->getLinearSleepingThreshold(), body->getAngularSleepingThreshold());
        // Set before addRigidBody, which reads the flags to decide whether the body takes the
        // world's gravity.
        rigid->setFlags(body->getFlags());
        copy = std::move(rigid);
    } else {
        copy = std::make_unique<btCollisionObject>();
        copy->setCollisionShape(shape);
        copy->setWorldTransform(source.getWorldTransform());
    }
    // The game's material callback reads its own colliders; here Bullet combines the same numbers.
    float friction = static_cast<float>(source.getFriction());
    float restitution = static_cast<float>(source.getRestitution());
    if (const auto* collider =
            static_cast<const engine::PhysicsCollider*>(source.getCollisionShape()->getUserPointer())) {
        friction = collider->friction();
        restitution = collider->bounciness();
    }
    copy->setFriction(friction);
    copy->setRestitution(restitution);
    // The copies' shapes carry no collider pointer, so the callback must not be called for them.
    copy->setCollisionFlags(source.getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    copy->forceActivationState(source.getActivationState());
    copy->setDeactivationTime(source.getDeactivationTime());
    Party party;
    if (partyOf(source, party)) {
        copy->setUserIndex(static_cast<int>(parties_.size()));
        parties_.push_back(party);
    } else {
        copy->setUserIndex(-1);
    }

    const btBroadphaseProxy* proxy = source.getBroadphaseHandle();
    // Passing group and mask explicitly keeps addRigidBody from choosing its own.
    const int group = proxy ? proxy->m_collisionFilterGroup : btBroadphaseProxy::DefaultFilter;
    const int mask = proxy ? proxy->m_collisionFilterMask : btBroadphaseProxy::AllFilter;
    if (auto* rigid = btRigidBody::upcast(copy.get())) {
        world_->addRigidBody(rigid, group, mask);
    } else {
        world_->addCollisionObject(copy.get(), group, mask);
        const engine::PhysicsCollider* collider = engine::PhysicsCollider::fromBullet(&source, -1);
        if (collider && collider->body()) {
            // The offset is the collider's pose relative to its body: a body at (2, 0, 0) and a
            // collider at (2, 1, 0), both unrotated, give (0, 1, 0), which step() applies to the
            // body's pose again.
            const btRigidBody& body = collider->body()->bullet();
            followers_.push_back(
                {copy.get(), &body, body.getCenterOfMassTransform().inverse() * source.getWorldTransform()});
        }
    }
    objects_.push_back(std::move(copy));
    return objects_.back().get();
}

// JointLimitsConstraint is itself a btGeneric6DofSpring2Constraint, so it is tested before the
// general type; the later branch would lose its step rate, margin and drive.
btTypedConstraint* PlainBulletWorld::copyConstraint(btTypedConstraint& source) {
    btRigidBody& a = mapped(source.getRigidBodyA());
    btRigidBody& b = mapped(source.getRigidBodyB());
    std::unique_ptr<btTypedConstraint> copy;
    if (auto* drive = dynamic_cast<engine::AngularDriveConstraint*>(&source)) {
        auto driveCopy = std::make_unique<engine::AngularDriveConstraint>(a, b, drive->frameA(), drive->frameB());
        driveCopy->setDrives(drive->xDrive(), drive->yzDrive());
        driveCopy->setTarget(drive->target());
        drives_.push_back({drive, driveCopy.get()});
        copy = std::move(driveCopy);
    } else if (auto* joint = dynamic_cast<engine::JointLimitsConstraint*>(&source)) {
        auto limitsCopy = std::make_unique<engine::JointLimitsConstraint>(
            a, b, joint->getFrameOffsetA(), joint->getFrameOffsetB(), joint->stepRate(), joint->margin());
        copyLimits(*joint, *limitsCopy);
        limits_.push_back({limitsCopy.get(), joint->drive()});
        copy = std::move(limitsCopy);
    } else if (source.getConstraintType() == D6_SPRING_2_CONSTRAINT_TYPE) {
        auto& limits = static_cast<btGeneric6DofSpring2Constraint&>(source);
        auto limitsCopy = std::make_unique<btGeneric6DofSpring2Constraint>(
            a, b, limits.getFrameOffsetA(), limits.getFrameOffsetB(), limits.getRotationOrder());
        copyLimits(limits, *limitsCopy);
        copy = std::move(limitsCopy);
    } else {
        refuse("constraint", source.getConstraintType());
    }
    constraints_.push_back(std::move(copy));
    return constraints_.back().get();
}

// Joints to the world can use Bullet's shared fixed body, which is not among the copied objects,
// so copyOf would refuse it.
btRigidBody& PlainBulletWorld::mapped(const btRigidBody& source) const {
    if (&source == &btTypedConstraint::getFixedBody()) return btTypedConstraint::getFixedBody();
    return copyOf(source);
}

btRigidBody& PlainBulletWorld::copyOf(const btRigidBody& source) const {
    const auto found = copies_.find(&source);
    if (found == copies_.end()) refuse("body outside the source world", 0);
    return *btRigidBody::upcast(found->second);
}

void PlainBulletWorld::copyDriveTargets() {
    for (const DrivePair& pair : drives_) pair.copy->setTarget(pair.source->target());
}

// Compares what the copy was built from, not poses or velocities, which follow() brings up to
// date. A false result calls for a new copy.
bool PlainBulletWorld::matches() const {
    const btCollisionObjectArray& objects = source_.getCollisionObjectArray();
    if (static_cast<std::size_t>(objects.size()) != pairs_.size()) return false;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        const btCollisionObject* object = objects[static_cast<int>(i)];
        const ObjectPair& pair = pairs_[i];
        // The stored shape is dereferenced last, once the pointer comparison has shown that the
        // object still uses it.
        if (object != pair.source || object->getCollisionFlags() != pair.flags ||
            object->getCollisionShape() != pair.shape || childCount(*pair.shape) != pair.children) {
            return false;
        }
    }
    if (static_cast<std::size_t>(source_.getNumConstraints()) != sourceConstraints_.size()) return false;
    for (std::size_t i = 0; i < sourceConstraints_.size(); ++i) {
        if (source_.getConstraint(static_cast<int>(i)) != sourceConstraints_[i]) return false;
    }
    return true;
}

// Call it only while matches() holds, since it reads the sources through stored pointers.
void PlainBulletWorld::follow() {
    for (const ObjectPair& pair : pairs_) {
        btCollisionObject& copy = *pair.copy;
        const btCollisionObject& source = *pair.source;
        const btRigidBody* body = btRigidBody::upcast(&source);
        if (!body) {
            // Colliders without a body move only when the game moves them.
            if (!(copy.getWorldTransform() == source.getWorldTransform())) {
                copy.setWorldTransform(source.getWorldTransform());
                // Setting the transform alone leaves the object's broadphase box where it was.
                world_->updateSingleAabb(&copy);
            }
            continue;
        }
        btRigidBody& rigid = *btRigidBody::upcast(&copy);
        rigid.setWorldTransform(body->getWorldTransform());
        // Set apart from the world pose, because the two can differ in the source.
        rigid.setInterpolationWorldTransform(body->getInterpolationWorldTransform());
        rigid.setLinearVelocity(body->getLinearVelocity());
        rigid.setAngularVelocity(body->getAngularVelocity());
        rigid.setInterpolationLinearVelocity(body->getInterpolationLinearVelocity());
        rigid.setInterpolationAngularVelocity(body->getInterpolationAngularVelocity());
        // applyCentralForce and applyTorque add to what is there, so clearing first makes the
        // totals equal the source's.
        rigid.clearForces();
        rigid.applyCentralForce(body->getTotalForce());
        rigid.applyTorque(body->getTotalTorque());
        // setActivationState would ignore the change on a body whose deactivation is disabled.
        rigid.forceActivationState(body->getActivationState());
        rigid.setDeactivationTime(body->getDeactivationTime());
    }
    for (std::size_t i = 0; i < constraints_.size(); ++i)
        constraints_[i]->setEnabled(sourceConstraints_[i]->isEnabled());
    for (const DrivePair& pair : drives_) {
        pair.copy->setTarget(pair.source->target());
        pair.copy->setDrives(pair.source->xDrive(), pair.source->yzDrive());
    }
}

void PlainBulletWorld::push(btRigidBody& body, const btVector3& velocity) {
    body.applyCentralImpulse(velocity - body.getLinearVelocity());
}

void PlainBulletWorld::step() {
    // Places attached colliders from the body copies, so they keep up even when step() is called
    // again without follow().
    for (const Follower& follower : followers_) {
        follower.object->setWorldTransform(follower.body->getCenterOfMassTransform() * follower.offset);
    }
    // With 0 substeps Bullet takes a single step of exactly this length and carries no remainder
    // over.
    world_->stepSimulation(stepLength_, 0);
}

}  // namespace bench
