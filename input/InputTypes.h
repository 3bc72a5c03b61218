#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers InputManager for content files.
void registerInput(engine::TypeRegistry& types);

}  // namespace game
