/*
 * Keeps each mesh renderer in its world's registry while it is enabled, shows its fields to a
 * visitor and works out its model matrix.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

const EnabledRegistry<MeshRenderer>& MeshRenderer::enabledRenderers(World& world) {
    return world.state<EnabledRegistry<MeshRenderer>>();
}

void MeshRenderer::onEnable() { world().state<EnabledRegistry<MeshRenderer>>().add(this); }

void MeshRenderer::onDisable() { world().state<EnabledRegistry<MeshRenderer>>().remove(this); }

void MeshRenderer::describe(FieldVisitor& visitor) {
    Component::describe(visitor);
    describeField(visitor, "_mesh", _mesh, kMeshKindNames);
    describeField(visitor, "_color", _color);
    describeField(visitor, "_size", _size);
    describeField(visitor, "_offset", _offset);
    describeField(visitor, "_rotation", _rotation);
}

// Read from right to left: the unit mesh is scaled by `_size`, turned, moved by `_offset` and then
// placed by the object, so `_size` does not stretch `_offset`.
Mat4 MeshRenderer::modelMatrix() const {
    const Mat4 placement = glm::translate(Mat4(1), _offset) * glm::mat4_cast(_rotation);
    return glm::scale(sceneObject().renderMatrix() * placement, _size);
}

}  // namespace engine
