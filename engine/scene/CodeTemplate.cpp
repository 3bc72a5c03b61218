/*
 * Builds an object tree by running a stored function on a newly created root.
 */
#include "engine/scene/CodeTemplate.h"

#include "engine/scene/World.h"

namespace engine {

CodeTemplate::CodeTemplate(std::string name, Build build) : build_(std::move(build)) { setName(std::move(name)); }

SceneObject* CodeTemplate::make(World& world, SceneObject* parent, const Vec3& position, const Quat& rotation) const {
    world.beginConstruction();
    SceneObject& root = world.createObject(name(), parent);
    // The pose is set before build_ runs, so the function finds the root already placed.
    root.setPositionAndRotation(position, rotation);
    build_(root);
    world.endConstruction();
    return &root;
}

}  // namespace engine
