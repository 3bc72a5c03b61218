#pragma once

namespace engine {
class SceneObject;
}

namespace game {

// Turns `object` so that its forward axis points at the main camera's position, world up kept.
// False when the scene has no main camera (the Locator names it); the object is then left as it is.
bool TurnToMainCamera(engine::SceneObject& object);

}  // namespace game
