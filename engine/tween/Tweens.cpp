#include "engine/tween/Tweens.h"

#include "engine/log/Log.h"
#include "engine/tween/JumpDriver.h"
#include "engine/tween/TweenSystem.h"

namespace engine::tween {

namespace {

TweenSystem* runningSystem(const char* what) {
    TweenSystem* system = TweenSystem::current();
    if (!system) log::error("{}: no tween system runs", what);
    return system;
}

}  // namespace

Tween start(Object& target, std::unique_ptr<TweenDriver> driver, float duration) {
    TweenSystem* system = runningSystem("tween");
    return system ? system->start(target, std::move(driver), duration) : Tween{};
}

Tween move(SceneObject& object, const Vec3& to, float duration) {
    return tween::to(object, &SceneObject::position, &SceneObject::setPosition, to, duration);
}

Tween moveLocal(SceneObject& object, const Vec3& to, float duration) {
    return tween::to(object, &SceneObject::localPosition, &SceneObject::setLocalPosition, to, duration);
}

Tween jump(SceneObject& object, const Vec3& to, float height, int jumps, float duration) {
    if (jumps < 1) {
        log::error("jump of '{}' needs at least one jump, got {}", object.path(), jumps);
        return {};
    }
    return start(object, std::make_unique<JumpDriver>(to, height, jumps), duration);
}

Tween scale(SceneObject& object, const Vec3& to, float duration) {
    return tween::to(object, &SceneObject::localScale, &SceneObject::setLocalScale, to, duration);
}

Tween scale(SceneObject& object, float uniform, float duration) { return scale(object, Vec3(uniform), duration); }

Tween rotate(SceneObject& object, const Quat& to, float duration) {
    return tween::to(object, &SceneObject::rotation, &SceneObject::setRotation, to, duration);
}

Sequence sequence() {
    TweenSystem* system = runningSystem("sequence");
    return system ? system->startSequence() : Sequence{};
}

Sequence sequence(Object& target) {
    TweenSystem* system = runningSystem("sequence");
    return system ? system->startSequence(&target) : Sequence{};
}

int killTweensOf(const Object& target) {
    TweenSystem* system = runningSystem("killTweensOf");
    return system ? system->killTweensOf(target) : 0;
}

}  // namespace engine::tween
