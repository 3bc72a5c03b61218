#pragma once

#include "engine/physics/ListRoom.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btTransformUtil.h>

#include <vector>

namespace engine {

// Bullet's dynamics world, which lets go of its predictive contacts when asked: they are made for
// the bodies swept in a step and point at them until the next step begins, so a body destroyed in
// between would leave them dangling in the dispatcher that the contact tracking reads. It also
// moves kinematic bodies during a step: such a body starts the step where it stands, with the
// velocity that takes it onto its target, and stands on the target once the step is done. Placed
// on the target before the step, as Bullet does, it would run one step ahead of every part
// jointed to it.
class SweptDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Bullet's own release empties the list and gives its memory back, so each step with a sweep
    // would allocate it again: this one keeps the list's room.
    void releaseSweeps() {
        for (int i = 0; i < m_predictiveManifolds.size(); ++i) m_dispatcher1->releaseManifold(m_predictiveManifolds[i]);
        m_predictiveManifolds.resize(0);
    }

    // For the next step only.
    void addKinematicMove(btRigidBody& body, const btTransform& target) { kinematicMoves_.push_back({&body, target}); }
    // Room, between steps, in the lists a step fills: a move for each of `bodies`, the islands of
    // `objects` and `joints` sorted by island. Bullet grows the last two to the exact size, so each
    // object or joint more than ever before would take a new block; once short they take half as
    // much again.
    void reserveStepLists(std::size_t bodies, int objects, int joints) {
        keepListRoom(kinematicMoves_, bodies);
        if (islandRoom_ < objects) {
            islandRoom_ = objects + objects / 2;
            // Rebuilt from the start of every step, so its contents between steps are nobody's.
            m_islandManager->getUnionFind().allocate(islandRoom_);
        }
        keepListRoom(m_sortedConstraints, joints);
    }

    void finishKinematicMoves() {
        for (const KinematicMove& move : kinematicMoves_) {
            move.body->setWorldTransform(move.target);
            move.body->setInterpolationWorldTransform(move.target);
        }
        kinematicMoves_.clear();
    }

protected:
    void createPredictiveContacts(btScalar timeStep) override {
        releaseSweeps();
        if (m_nonStaticRigidBodies.size() > 0) {
            createPredictiveContactsInternal(&m_nonStaticRigidBodies[0], m_nonStaticRigidBodies.size(), timeStep);
        }
    }

    // Bullet damps and predicts every body each step; a sleeping one has no speed (Bullet zeroes it
    // when the body falls asleep, and anything that gives it speed wakes it) and goes nowhere.
    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject() || body->getActivationState() == ISLAND_SLEEPING) continue;
            body->applyDamping(timeStep);
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        }
    }

    void saveKinematicState(btScalar timeStep) override {
        btDiscreteDynamicsWorld::saveKinematicState(timeStep);
        for (const KinematicMove& move : kinematicMoves_) {
            btVector3 linear;
            btVector3 angular;
            btTransformUtil::calculateVelocity(move.body->getWorldTransform(), move.target, timeStep, linear, angular);
            move.body->setLinearVelocity(linear);
            move.body->setAngularVelocity(angular);
        }
    }

private:
    struct KinematicMove {
        btRigidBody* body;
        btTransform target;
    };
    std::vector<KinematicMove> kinematicMoves_;
    int islandRoom_ = 0;
};

}  // namespace engine
