/*
 * Destroys a scene's roots here, where SceneObject is a complete type.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/SceneObject.h"

namespace engine {

Scene::~Scene() = default;

}  // namespace engine
