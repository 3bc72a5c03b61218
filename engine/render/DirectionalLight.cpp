/*
 * Registers enabled lights in a per-world list and turns a light's fields and its object's
 * orientation into the settings for a frame.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

DirectionalLight* DirectionalLight::main(World& world) {
    // The list is in enabling order, so a light that is disabled and enabled again goes behind
    // those that stayed on.
    const auto& lights = world.state<EnabledRegistry<DirectionalLight>>().items();
    return lights.empty() ? nullptr : lights.front();
}

void DirectionalLight::onEnable() { world().state<EnabledRegistry<DirectionalLight>>().add(this); }

void DirectionalLight::onDisable() { world().state<EnabledRegistry<DirectionalLight>>().remove(this); }

void DirectionalLight::describe(FieldVisitor& visitor) {
    Component::describe(visitor);
    describeField(visitor, "_color", _color);
    describeField(visitor, "_intensity", _intensity);
    describeField(visitor, "_ambient", _ambient);
    describeField(visitor, "_shadows", _shadows);
    describeField(visitor, "_shadowStrength", _shadowStrength);
    describeField(visitor, "_shadowDistance", _shadowDistance);
}

// Returns a snapshot by value: the direction is read from the scene object at the call, so a
// caller needs a new one after the object turns.
LightSettings DirectionalLight::settings() const {
    LightSettings light;
    light.direction = sceneObject().forward();
    light.color = _color;
    light.intensity = _intensity;
    light.ambient = _ambient;
    light.shadows = _shadows;
    light.shadowStrength = _shadowStrength;
    light.shadowDistance = _shadowDistance;
    return light;
}

}  // namespace engine
