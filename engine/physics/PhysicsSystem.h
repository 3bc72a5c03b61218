#pragma once

#include "engine/physics/ContactListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/Handle.h"

#include <span>
#include <vector>

namespace engine {

class Collider;
class Component;
class RagdollJoint;
class RigidBody;
class World;
struct Collision;

// The physics of a World. Each physics step it builds waiting joints, teleports bodies and colliders
// whose objects code has moved, advances the Bullet world one step, writes the bodies' poses back to
// their objects, and then calls the contact and trigger hooks of every active component on the
// objects of both parties. Drawing gets poses interpolated between the last two steps.
class PhysicsSystem : public FrameSystem, private ContactListener {
public:
    PhysicsSystem(World& world, const PhysicsSettings& settings = {});
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The system of `world`, or null when it has none.
    static PhysicsSystem* of(const World& world);

    PhysicsWorld& physics() { return physics_; }
    LayerMatrix& layers() { return physics_.layers(); }

    // Collider components touching the sphere or capsule; see PhysicsWorld.
    int overlapSphere(const Vec3& center, float radius, std::span<Collider*> results,
                      std::uint32_t layerMask = 0xffffffffu, bool includeTriggers = false);
    int overlapCapsule(const Vec3& point0, const Vec3& point1, float radius, std::span<Collider*> results,
                       std::uint32_t layerMask = 0xffffffffu, bool includeTriggers = false);

    void physicsStep(float dt) override;
    void draw(float interpolation) override;
    // Whether anything draws the bodies; when nothing does (a headless run), draw() leaves their
    // render poses alone, which only drawing reads.
    bool drawn() const { return drawn_; }
    void setDrawn(bool drawn) { drawn_ = drawn; }

    // For the components.
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addJoint(RagdollJoint& joint);
    void removeJoint(RagdollJoint& joint);

private:
    void onContact(const ContactEvent& event) override;
    void notifyTrigger(Collider& self, Collider& other, ContactPhase phase);
    void notifyCollision(Collider& self, const Collision& collision, ContactPhase phase);
    // Collects the live components of the collider's object and of its body's object.
    void gatherReceivers(Collider& self);
    int toComponents(std::span<PhysicsCollider*> found, std::span<Collider*> results);

    World& world_;
    PhysicsWorld physics_;
    std::vector<RigidBody*> bodies_;  // parents before children
    std::vector<Collider*> colliders_;
    std::vector<RagdollJoint*> pendingJoints_;
    static constexpr std::size_t kNestedDispatches = 8;
    std::vector<Handle<Component>> receivers_;
    std::vector<PhysicsCollider*> queryScratch_;
    std::uint64_t seenHookRevision_ = ~std::uint64_t(0);
    bool drawn_ = true;
};

}  // namespace engine
