#include "staff/SalesmanStateOnHero.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Time.h"
#include "flow/LayersIds.h"
#include "staff/SalesmanController.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace game {

namespace {
// The flight onto the carry point takes a third of a second at most.
constexpr float kFlightRate = 3;
// Squared distance from the carry point at which the flight ends early.
constexpr float kArrivedSquared = 0.1f;
// The boards, walls and floor, and the racks' own boxes around their boards.
constexpr std::uint32_t kBoardsMask = (1u << LayersIds::DEFAULT) | (1u << LayersIds::RACK);
// How far beside the hero's hips the places tried after the one over them lie.
constexpr float kBesideStep = 0.3f;
}  // namespace

void SalesmanStateOnHero::describe(engine::FieldVisitor& visitor) {
    engine::describeField(visitor, "_offset", _offset);
    engine::describeField(visitor, "_addRotate", _addRotate);
}

void SalesmanStateOnHero::Init(SalesmanController* target, Machine* stateMachine) {
    State::Init(target, stateMachine);
    _body = Target->PhysicsAnimator().HipsBody();
    // His own collider (the one the grab zone and the punch find) and his limbs' go off together,
    // so that nothing of a carried salesman shoves the hero.
    _salesmanColliders.clear();
    std::vector<engine::Collider*> own;
    Target->sceneObject().getComponents(own);
    for (engine::Collider* collider : own) _salesmanColliders.emplace_back(collider);
    for (const engine::Handle<engine::JointTarget>& joint : Target->PhysicsAnimator().Ragdoll().All()) {
        if (auto* part = dynamic_cast<engine::Component*>(joint.get())) {
            std::vector<engine::Collider*> colliders;
            part->sceneObject().getComponents(colliders);
            for (engine::Collider* collider : colliders) _salesmanColliders.emplace_back(collider);
        }
    }
    _carry.Bind(_body.get(), Target->PhysicsAnimator().Ragdoll().Bodies());
}

void SalesmanStateOnHero::Enter() {
    State::Enter();
    _currentState = ThingState::FlyToTarget;
    _timeStateTransition = engine::Time::now();
    _flightProgress = 0;
    if (_body) {
        _startPosition = _body->position();
        _carry.Begin();
        _body->setKinematic(true);
    }
    EnableColliders(false);
    if (_point) _startLocalPos = _point->localPosition();
}

engine::Quat SalesmanStateOnHero::CarriedRotation() const {
    return engine::fromEuler(engine::toEuler(_point->rotation()) + _addRotate);
}

void SalesmanStateOnHero::PhysicsUpdate() {
    State::PhysicsUpdate();
    if (!_point || !_body) return;
    _point->setLocalPosition(_startLocalPos + _offset);
    const engine::Vec3 target = _point->position();
    // The hips keep to the flight's path until it is done, though he counts as following once he is
    // close: a last leap onto the point would move the hips 0.3 m in one step, away from his limbs.
    const float k = std::clamp((engine::Time::now() - _timeStateTransition) * kFlightRate, 0.0f, 1.0f);
    // The turn goes on from where the hips stand, by this step's share of what is left: a blend
    // from the rotation at the start would flip to the other way round, a half turn in one step,
    // when the hero turns far enough while the salesman flies.
    const float share = _flightProgress < 1 ? (k - _flightProgress) / (1 - _flightProgress) : 1.0f;
    _flightProgress = k;
    _carry.MoveTo(engine::lerp(_startPosition, target, k), engine::slerp(_body->rotation(), CarriedRotation(), share));
    if (_currentState == ThingState::FlyToTarget) {
        const engine::Vec3 gap = target - _body->position();
        if (glm::dot(gap, gap) < kArrivedSquared) _currentState = ThingState::FollowTarget;
    }
}

void SalesmanStateOnHero::Exit() {
    State::Exit();
    if (_body) _body->setKinematic(false);
    if (!_keepCollidersOff) EnableColliders(true);
    _keepCollidersOff = false;
}

engine::Vec3 SalesmanStateOnHero::ClearOfBoards(const engine::Vec3& heroHips) const {
    if (!_body || !OverlapsBoards(engine::Vec3{0})) return engine::Vec3{0};
    const engine::Vec3 hips = _body->position();
    const engine::Vec3 over{heroHips.x - hips.x, 0, heroHips.z - hips.z};
    if (!OverlapsBoards(over)) return over;
    constexpr int kDirections = 8;
    constexpr int kRings = 3;
    for (int ring = 1; ring <= kRings; ++ring) {
        for (int i = 0; i < kDirections; ++i) {
            const float angle = glm::two_pi<float>() * static_cast<float>(i) / kDirections;
            const engine::Vec3 beside =
                over + kBesideStep * static_cast<float>(ring) * engine::Vec3{std::cos(angle), 0, std::sin(angle)};
            if (!OverlapsBoards(beside)) return beside;
        }
    }
    return over;
}

bool SalesmanStateOnHero::OverlapsBoards(const engine::Vec3& shift) const {
    engine::PhysicsSystem* physics = engine::PhysicsSystem::of(Target->world());
    if (physics == nullptr) return false;
    std::array<engine::Collider*, 1> found{};
    for (const engine::Handle<engine::Collider>& handle : _salesmanColliders) {
        const engine::Collider* collider = handle.get();
        if (collider == nullptr) continue;
        const engine::SceneObject& object = collider->sceneObject();
        const engine::Vec3 center = object.position() + object.rotation() * collider->center() + shift;
        int touching = 0;
        if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(collider)) {
            const float reach = std::max(0.0f, capsule->height() / 2 - capsule->radius());
            const engine::Vec3 half = object.rotation() * engine::Vec3{0, reach, 0};
            touching = physics->overlapCapsule(center - half, center + half, capsule->radius(), found, kBoardsMask);
        } else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(collider)) {
            touching = physics->overlapSphere(center, sphere->radius(), found, kBoardsMask);
        } else if (const auto* box = dynamic_cast<const engine::BoxCollider*>(collider)) {
            // The capsule along the box's longest side, as thick as its middle one.
            engine::Vec3 size = box->size();
            int longest = 0;
            for (int axis = 1; axis < 3; ++axis) {
                if (size[axis] > size[longest]) longest = axis;
            }
            const float length = size[longest];
            size[longest] = 0;
            const float radius = std::max({size.x, size.y, size.z}) / 2;
            engine::Vec3 along{0};
            along[longest] = std::max(0.0f, length / 2 - radius);
            const engine::Vec3 half = object.rotation() * along;
            touching = physics->overlapCapsule(center - half, center + half, radius, found, kBoardsMask);
        }
        if (touching > 0) return true;
    }
    return false;
}

void SalesmanStateOnHero::EnableColliders(bool enable) {
    for (const engine::Handle<engine::Collider>& collider : _salesmanColliders) {
        if (engine::Collider* live = collider.get()) live->setEnabled(enable);
    }
}

}  // namespace game
