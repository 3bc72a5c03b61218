#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the components the hero and the staff share (HealthComponent) under their class names.
void registerCharacter(engine::TypeRegistry& types);

}  // namespace game
