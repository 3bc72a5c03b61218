#include "engine/render/Camera.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

namespace engine {

EnabledRegistry<Camera>& Camera::registry() {
    static EnabledRegistry<Camera> cameras;
    return cameras;
}

Camera* Camera::main() {
    const auto& cameras = registry().items();
    return cameras.empty() ? nullptr : cameras.front();
}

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
