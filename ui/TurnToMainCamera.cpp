#include "ui/TurnToMainCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

#include <glm/geometric.hpp>

namespace game {

bool TurnToMainCamera(engine::SceneObject& object) {
    const engine::Camera* main = engine::Camera::main(object.world());
    if (!main) return false;
    const engine::SceneObject* camera = &main->sceneObject();
    const engine::Vec3 toCamera = camera->position() - object.position();
    // Standing on the camera there is no direction to face; keep the last one.
    if (glm::dot(toCamera, toCamera) > 1e-12f) object.setRotation(engine::lookRotation(toCamera, engine::kUp));
    return true;
}

}  // namespace game
