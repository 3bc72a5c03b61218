#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the tutorial controller and its arrow.
void registerTutorial(engine::TypeRegistry& types);

}  // namespace game
