/*
 * Free functions that find the TweenSystem through the target's world and start tweens or
 * sequences on it. The movement, scale and rotation helpers differ only in the getter and setter
 * they pass to `to`. When no system is found, the starters shown here return an empty handle.
 */
#include "engine/tween/Tweens.h"

#include "engine/log/Log.h"
#include "engine/tween/JumpDriver.h"

namespace engine::tween {

TweenSystem* systemOf(const Object& target, const char* what) {
    TweenSystem* system = TweenSystem::of(target);
    // Also reached for a target that is neither a scene object nor a component, since no world can
    // be found for it.
    if (!system) log::error("{}: the target's world has no tween system", what);
    return system;
}

Tween start(Object& target, std::unique_ptr<TweenDriver> driver, float duration) {
    TweenSystem* system = systemOf(target, "tween");
    return system ? system->start(target, std::move(driver), duration) : Tween{};
}

Tween move(SceneObject& object, const Vec3& to, float duration) {
    // The qualifier is needed because the parameter `to` hides the function of that name.
    return tween::to(object, &SceneObject::position, &SceneObject::setPosition, to, duration);
}

Tween moveLocal(SceneObject& object, const Vec3& to, float duration) {
    return tween::to(object, &SceneObject::localPosition, &SceneObject::setLocalPosition, to, duration);
}

Tween jump(SceneObject& object, const Vec3& to, float height, int jumps, float duration) {
    // Checked before startInPlace, so a refused jump takes no record from the pool.
    if (jumps < 1) {
        log::error("jump of '{}' needs at least one jump, got {}", object.path(), jumps);
        return {};
    }
    return startInPlace<JumpDriver>(object, duration, to, height, jumps);
}

Tween scale(SceneObject& object, const Vec3& to, float duration) {
    return tween::to(object, &SceneObject::localScale, &SceneObject::setLocalScale, to, duration);
}

Tween scale(SceneObject& object, float uniform, float duration) { return scale(object, Vec3(uniform), duration); }

Tween rotate(SceneObject& object, const Quat& to, float duration) {
    return tween::to(object, &SceneObject::rotation, &SceneObject::setRotation, to, duration);
}

Sequence sequence(World& world) {
    TweenSystem* system = TweenSystem::of(world);
    if (!system) log::error("sequence: the world has no tween system");
    // Without a target of its own, the sequence outlives the targets of its parts: a part whose
    // target goes is stopped and the rest play on.
    return system ? system->startSequence() : Sequence{};
}

Sequence sequence(Object& target) {
    TweenSystem* system = systemOf(target, "sequence");
    // Bound to the target, the sequence stops with it, along with parts that tween other objects.
    return system ? system->startSequence(&target) : Sequence{};
}

int killTweensOf(const Object& target) {
    // Uses the lookup that does not log: without a system there is nothing to kill, and 0 is the
    // right answer.
    TweenSystem* system = TweenSystem::of(target);
    return system ? system->killTweensOf(target) : 0;
}

}  // namespace engine::tween
