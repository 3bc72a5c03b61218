#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/PropertyDriver.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

#include <functional>
#include <memory>
#include <type_traits>

// The tween front-end: each function starts a tween on the TweenSystem of its target's world and
// returns its handle. Without such a system the call is a logged error and returns an empty handle.
namespace engine::tween {

// The value type a getter yields for a target of class T.
template <class T, class Get>
using ValueOf = std::decay_t<std::invoke_result_t<Get&, T&>>;

// The tween system of the target's world; null, logged as an error of `what`, when it has none.
TweenSystem* systemOf(const Object& target, const char* what);

// Starts a tween with any driver.
Tween start(Object& target, std::unique_ptr<TweenDriver> driver, float duration);

// Starts a tween whose driver is built in the tween's pooled record.
template <class Driver, class... Args>
Tween startInPlace(Object& target, float duration, Args&&... args) {
    TweenSystem* system = systemOf(target, "tween");
    return system ? system->startInPlace<Driver>(target, duration, std::forward<Args>(args)...) : Tween{};
}

// Tweens any float, Vec2, Vec3, Color or Quat of a target from its value when the tween begins to
// `end`. `get` and `set` are member function pointers or callables taking T&, so a front-end for a
// new kind of value is one line, e.g. a group's fade:
//   tween::to(group, &UiGroup::alpha, &UiGroup::setAlpha, 0.f, 0.3f)
template <class T, class Get, class Set>
Tween to(T& target, Get get, Set set, const ValueOf<T, Get>& end, float duration) {
    static_assert(std::is_base_of_v<Object, T>, "a tween's target is a scene object, a component or another Object");
    using Driver = PropertyDriver<T, ValueOf<T, Get>, Get, Set>;
    return startInPlace<Driver>(target, duration, std::move(get), std::move(set), end);
}

// World position.
Tween move(SceneObject& object, const Vec3& to, float duration);
Tween moveLocal(SceneObject& object, const Vec3& to, float duration);
// World position along `jumps` hops that rise `height` above the straight line (see JumpDriver).
Tween jump(SceneObject& object, const Vec3& to, float height, int jumps, float duration);
// Local scale.
Tween scale(SceneObject& object, const Vec3& to, float duration);
Tween scale(SceneObject& object, float uniform, float duration);
// World rotation, along the shorter arc.
Tween rotate(SceneObject& object, const Quat& to, float duration);

// An empty sequence of the world's system, or one bound to a target (it dies with it;
// killTweensOf finds it).
Sequence sequence(World& world);
Sequence sequence(Object& target);

// Kills every tween of `target` without completing it; returns how many.
int killTweensOf(const Object& target);

}  // namespace engine::tween
