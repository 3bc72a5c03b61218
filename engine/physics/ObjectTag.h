#pragma once

namespace engine {

// What a Bullet collision object's user pointer points at, stored in its user index.
enum ObjectTag : int { kBodyObject = 1, kColliderObject = 2 };

}  // namespace engine
