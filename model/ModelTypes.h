#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the model's components (PersistentPropertySaver, GameSession, VibrationHandler) and
// data assets (DefsFacade, PersistentItems) under their class names.
void registerModel(engine::TypeRegistry& types);

}  // namespace game
