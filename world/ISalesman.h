#pragma once

#include "engine/math/Math.h"
#include "engine/scene/SceneObject.h"

namespace game {

// What the hero's stack, punch and club-hit handling ask of a salesman. The salesman's controller
// implements it, so the hero's folder names no staff class.
class ISalesman {
public:
    virtual ~ISalesman() = default;

    // Hold to take: asking records the time and keeps his take bar filling; true once it is full.
    virtual bool CanTake() = 0;
    // His in-stun state is his current state.
    virtual bool IsInStun() const = 0;
    // His in-stun state lets the hero take him now.
    virtual bool CanHeroTake() const = 0;
    // The stack takes him: he goes to the carry point `slot` and follows it.
    virtual void TryHeroTake(engine::SceneObject& slot) = 0;
    // Height he adds to the carried stack.
    virtual float StackYOffset() const = 0;
    // The hero's kick hits him: he is stunned.
    virtual void HeroPunch() = 0;
    // World position of his hips body, where the hit effect shows.
    virtual engine::Vec3 HipsPosition() const = 0;
    // A guard clubbed the hero who carried him: he falls off the stack and is stunned anew.
    virtual void DropFromStack() = 0;
};

}  // namespace game
