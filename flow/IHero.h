#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace game {

// What the level, the shop and the staff ask of the hero. The hero's controller implements it, so
// the folders below the hero reach him through the locator without naming his class.
class IHero {
public:
    virtual ~IHero() = default;

    // Places the hero's body at `position` (the level's spawn point).
    virtual void MoveTo(const engine::Vec3& position) = 0;
    // World position of the hips body: where the character is.
    virtual engine::Vec3 HipsPosition() const = 0;
    // The carried stack holds at least one item.
    virtual bool HaveThing() const = 0;
    // Removes the top item of the carried stack and returns its object; empty when there is none.
    virtual engine::Handle<engine::SceneObject> GiveAwayThing() = 0;
    // A guard's club blow from `securityPosition`: the stack is emptied and the hero knocked away.
    virtual void SecurityPunch(const engine::Vec3& securityPosition, float punchForce) = 0;
};

}  // namespace game
