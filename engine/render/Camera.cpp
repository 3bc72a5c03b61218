/*
 * Keeps a per-world list of enabled cameras, from which the frame's camera is taken, and combines
 * a camera's lens fields with its scene object's transform into a pose.
 */
#include "engine/render/Camera.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

Camera* Camera::main(World& world) {
    // Items stay in the order of enabling: disabling the front camera hands over to the next one,
    // and enabling it again puts it last.
    const auto& cameras = world.state<EnabledRegistry<Camera>>().items();
    return cameras.empty() ? nullptr : cameras.front();
}

void Camera::onEnable() { world().state<EnabledRegistry<Camera>>().add(this); }

void Camera::onDisable() { world().state<EnabledRegistry<Camera>>().remove(this); }

void Camera::describe(FieldVisitor& visitor) {
    Component::describe(visitor);
    describeField(visitor, "_fieldOfView", _fieldOfView);
    describeField(visitor, "_nearPlane", _nearPlane);
    describeField(visitor, "_farPlane", _farPlane);
    describeField(visitor, "_backgroundColor", _backgroundColor);
}

CameraPose Camera::pose() const {
    return {sceneObject().position(), sceneObject().rotation(), _fieldOfView, _nearPlane, _farPlane};
}

}  // namespace engine
