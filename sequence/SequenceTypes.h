#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the game controller, the level managers, the loader and the level lists.
void registerSequence(engine::TypeRegistry& types);

}  // namespace game
