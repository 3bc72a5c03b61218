#pragma once

namespace game {

// The two phases of an item on the hero's stack: flying from where it was taken to its carry point,
// then glued to it.
enum class ThingState { FlyToTarget = 0, FollowTarget = 1 };

}  // namespace game
