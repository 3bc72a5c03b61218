#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

#include <cstdint>

namespace engine {

class Collider;
class FieldVisitor;
class SceneObject;
class World;
struct Collision;

// Which of the per-frame hooks a component class overrides; only those are called.
enum HookMask : std::uint8_t {
    kHookFrame = 1,
    kHookStep = 2,
    kHookLateFrame = 4,
    kHookContact = 8,  // any collision or trigger hook
    kHookStay = 16,    // a collision or trigger stay hook
};

// Behaviour attached to a scene object. The World calls the hooks in a fixed order (see
// docs/ARCHITECTURE.md): onCreate once when the object first becomes active, onEnable/onDisable on
// every change of "active and enabled", onStart before the first onFrame or onStep, then onStep every
// physics step, onFrame and onLateFrame every frame, and onDestroy at destruction.
// Within one hook, components run by execution order (lower first), then by creation order.
class Component : public Object {
public:
    // Execution order of a class; subclasses that must run early (input) hide it with a lower value.
    static constexpr int kExecutionOrder = 0;

    ~Component() override;

    SceneObject& sceneObject() const { return *owner_; }
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const { return live_; }
    bool isDestroying() const { return destroying_; }
    // The class overrides a collision or trigger hook: only colliders such a component hears have
    // their contacts tracked.
    bool hearsContacts() const { return (hooks_ & kHookContact) != 0; }
    // The class overrides a stay hook: the others need not hear the stays of every step.
    bool hearsStays() const { return (hooks_ & kHookStay) != 0; }
    // A small number naming this object's complete class, given out in the order classes are first
    // asked for (see ComponentCast).
    std::uint32_t classSlot() const {
        if (classSlot_ == 0) classSlot_ = slotOfClass(*this);
        return classSlot_ - 1;
    }

    // Declares the fields the content loader fills. Overrides call the base first.
    virtual void describe(FieldVisitor&) {}

    // Starts a routine owned by this component; it ends when the component is disabled or destroyed.
    RoutineHandle startRoutine(Routine routine);
    // Stops the routine and clears the handle; a spent or empty handle is left alone.
    void stopRoutine(RoutineHandle& handle);
    void stopAllRoutines();

    // Lifecycle hooks. Overrides are declared public, so the World can tell which ones a class has.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onFrame() {}
    virtual void onStep() {}
    virtual void onLateFrame() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Physics callbacks, called from inside the physics step.
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}

protected:
    Component() = default;

private:
    friend class World;
    friend class SceneObject;
    static std::uint32_t slotOfClass(const Component& component);

    SceneObject* owner_ = nullptr;
    mutable std::uint32_t classSlot_ = 0;  // the slot plus one, 0 until asked
    std::uint64_t order_ = 0;              // execution order in the high bits, creation serial in the low bits
    std::uint8_t hooks_ = 0;
    std::uint32_t routineCount_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool started_ = false;
    bool destroying_ = false;
};

// Computes at compile time which hooks class T overrides.
template <class T>
constexpr std::uint8_t hooksOf() {
    std::uint8_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::onFrame), decltype(&Component::onFrame)>) mask |= kHookFrame;
    if constexpr (!std::is_same_v<decltype(&T::onStep), decltype(&Component::onStep)>) mask |= kHookStep;
    if constexpr (!std::is_same_v<decltype(&T::onLateFrame), decltype(&Component::onLateFrame)>) mask |= kHookLateFrame;
    if constexpr (!std::is_same_v<decltype(&T::onCollisionEnter), decltype(&Component::onCollisionEnter)> ||
                  !std::is_same_v<decltype(&T::onCollisionStay), decltype(&Component::onCollisionStay)> ||
                  !std::is_same_v<decltype(&T::onCollisionExit), decltype(&Component::onCollisionExit)> ||
                  !std::is_same_v<decltype(&T::onTriggerEnter), decltype(&Component::onTriggerEnter)> ||
                  !std::is_same_v<decltype(&T::onTriggerStay), decltype(&Component::onTriggerStay)> ||
                  !std::is_same_v<decltype(&T::onTriggerExit), decltype(&Component::onTriggerExit)>)
        mask |= kHookContact;
    if constexpr (!std::is_same_v<decltype(&T::onCollisionStay), decltype(&Component::onCollisionStay)> ||
                  !std::is_same_v<decltype(&T::onTriggerStay), decltype(&Component::onTriggerStay)>)
        mask |= kHookStay;
    return mask;
}

}  // namespace engine
